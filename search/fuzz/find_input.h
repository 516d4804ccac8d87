// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The layout of fuzz_find's inputs, shared with its seed writer: UTF-16LE
// units; the query, then each text, each piece ended by U+FFFF (a
// noncharacter that no text holds). A last piece without its end is a text.

#include <string>
#include <vector>

namespace kestrava::search::fuzzing {

inline constexpr char16_t kPieceEnd = 0xFFFF;

struct FindInput {
    std::u16string query;
    std::vector<std::u16string> texts;
};

inline FindInput splitInput(const unsigned char* data, std::size_t size) {
    FindInput input;
    std::u16string piece;
    bool haveQuery = false;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        const auto unit = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
        if (unit != kPieceEnd) {
            piece.push_back(unit);
            continue;
        }
        if (haveQuery) input.texts.push_back(std::move(piece));
        else input.query = std::move(piece);
        haveQuery = true;
        piece.clear();
    }
    if (!piece.empty()) input.texts.push_back(std::move(piece));
    return input;
}

inline std::string joinInput(const FindInput& input) {
    std::string bytes;
    auto add = [&](char16_t unit) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    };
    for (char16_t c : input.query) add(c);
    add(kPieceEnd);
    for (const auto& text : input.texts) {
        for (char16_t c : text) add(c);
        add(kPieceEnd);
    }
    return bytes;
}

}  // namespace kestrava::search::fuzzing

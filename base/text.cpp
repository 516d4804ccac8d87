// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "base/text.h"

namespace kestrava {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

template <class Char>
std::string printable(const Char* begin, const Char* end) {
    std::string text;
    for (const Char* c = begin; c != end; ++c) {
        // Only 0x20 through 0x7E pass through. Control codes, DEL and every code above ASCII
        // become a backslash and decimal digits, with no separator after them.
        const auto code = static_cast<unsigned>(*c);
        if (code >= 0x20 && code < 0x7F) text += static_cast<char>(code);
        else text += "\\" + std::to_string(code);
    }
    return text;
}

}  // namespace

std::string hex(std::uint64_t value, unsigned digits) {
    std::string text = "0x";
    // Digits run from the most significant nibble down, and bits above `digits` nibbles are
    // dropped: hex(0x123, 2) gives 0x23.
    for (unsigned k = digits; k-- > 0;) text += kHexDigits[(value >> (4 * k)) & 0xF];
    return text;
}

std::string toUtf8(std::u16string_view text) {
    std::string out;
    // Two bytes per unit is only a first guess; the string grows as needed for three- and
    // four-byte sequences.
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // A high surrogate followed by a low one combines, and ++i consumes the low half: D83D
            // DE00 gives 0x1F600, which is written below as F0 9F 98 80.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // A high surrogate with no low one after it, or a low one alone, becomes U+FFFD, which
            // is written as EF BF BD.
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string printableName(std::u16string_view name) { return printable(name.data(), name.data() + name.size()); }
std::string printableName(Bytes name) { return printable(name.data(), name.data() + name.size()); }

}  // namespace kestrava

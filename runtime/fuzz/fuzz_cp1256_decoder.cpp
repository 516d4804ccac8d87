// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Any bytes as a stored text in code page 1256. One decoder serves every
// input, as it serves a window's texts. Each byte is one character of the
// code page (none is left undefined), so the text is the characters of its
// bytes one by one, with each CR LF as one line break; and a decoder that
// has served many texts decodes as a fresh one does.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QString>

#include "runtime/cp1256.h"

namespace {

using kestrava::runtime::Cp1256Decoder;

// The character of each byte, decoded alone by its own decoder.
struct ByteCharacters {
    char16_t of[256] = {};
    ByteCharacters() {
        for (int b = 0; b < 256; ++b) {
            const std::uint8_t byte = static_cast<std::uint8_t>(b);
            const QString one = kestrava::runtime::fromCp1256(kestrava::Bytes(&byte, 1));
            if (one.size() != 1 || one[0] == QChar(0xFFFD)) std::abort();
            of[b] = one[0].unicode();
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ByteCharacters characters;
    static Cp1256Decoder shared;
    const kestrava::Bytes bytes(data, size);

    QString expected;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n') continue;  // the LF after it stands for both
        expected.append(QChar(characters.of[data[i]]));
    }
    if (shared(bytes) != expected) std::abort();
    if (kestrava::runtime::fromCp1256(bytes) != expected) std::abort();
    return 0;
}

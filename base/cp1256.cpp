// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "base/cp1256.h"

#include <array>

namespace kestrava {
namespace {

// Bytes 0x80 to 0xFF; the lower half is ASCII.
constexpr std::array<char16_t, 128> kUpperHalf{
    u'\u20AC', u'\u067E', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0679', u'\u2039', u'\u0152', u'\u0686', u'\u0698', u'\u0688',
    u'\u06AF', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u06A9', u'\u2122', u'\u0691', u'\u203A', u'\u0153', u'\u200C', u'\u200D', u'\u06BA',
    u'\u00A0', u'\u060C', u'\u00A2', u'\u00A3', u'\u00A4', u'\u00A5', u'\u00A6', u'\u00A7',
    u'\u00A8', u'\u00A9', u'\u06BE', u'\u00AB', u'\u00AC', u'\u00AD', u'\u00AE', u'\u00AF',
    u'\u00B0', u'\u00B1', u'\u00B2', u'\u00B3', u'\u00B4', u'\u00B5', u'\u00B6', u'\u00B7',
    u'\u00B8', u'\u00B9', u'\u061B', u'\u00BB', u'\u00BC', u'\u00BD', u'\u00BE', u'\u061F',
    u'\u06C1', u'\u0621', u'\u0622', u'\u0623', u'\u0624', u'\u0625', u'\u0626', u'\u0627',
    u'\u0628', u'\u0629', u'\u062A', u'\u062B', u'\u062C', u'\u062D', u'\u062E', u'\u062F',
    u'\u0630', u'\u0631', u'\u0632', u'\u0633', u'\u0634', u'\u0635', u'\u0636', u'\u00D7',
    u'\u0637', u'\u0638', u'\u0639', u'\u063A', u'\u0640', u'\u0641', u'\u0642', u'\u0643',
    u'\u00E0', u'\u0644', u'\u00E2', u'\u0645', u'\u0646', u'\u0647', u'\u0648', u'\u00E7',
    u'\u00E8', u'\u00E9', u'\u00EA', u'\u00EB', u'\u0649', u'\u064A', u'\u00EE', u'\u00EF',
    u'\u064B', u'\u064C', u'\u064D', u'\u064E', u'\u00F4', u'\u064F', u'\u0650', u'\u00F7',
    u'\u0651', u'\u00F9', u'\u0652', u'\u00FB', u'\u00FC', u'\u200E', u'\u200F', u'\u06D2',
};

}  // namespace

// Bytes below 0x80 stand for themselves. Byte 0x80 and above index the table from its start, so
// byte 0x81 gives its second entry.
char16_t cp1256Char(std::uint8_t byte) { return byte < 0x80 ? char16_t{byte} : kUpperHalf[byte - 0x80]; }

// The reverse of cp1256Char, for characters going back to stored bytes.
std::optional<std::uint8_t> cp1256Byte(char16_t c) {
    if (c < 0x80) return static_cast<std::uint8_t>(c);
    // A linear search over the 128 entries, where the first match at index i gives byte 0x80 + i.
    for (std::size_t i = 0; i < kUpperHalf.size(); ++i)
        if (kUpperHalf[i] == c) return static_cast<std::uint8_t>(0x80 + i);
    // A character outside the code page has no byte, so callers must handle nullopt.
    return std::nullopt;
}

std::u16string fromCp1256(Bytes stored) {
    std::u16string text;
    // Each byte yields at most one UTF-16 unit, because every table entry is a single unit, so the
    // byte count bounds the length.
    text.reserve(stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        // A CR directly followed by LF is dropped, so CR LF becomes LF, while a lone CR or a CR as
        // the last byte is kept. The bytes 'a', CR, LF give u"a\n".
        if (stored[i] == '\r' && i + 1 < stored.size() && stored[i + 1] == '\n') continue;
        text.push_back(cp1256Char(stored[i]));
    }
    return text;
}

}  // namespace kestrava

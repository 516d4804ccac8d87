// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/compiler/code_page.h"

#include <cstdio>

#include "base/cp1256.h"
#include "base/text.h"

namespace kestrava::content {
namespace {

// Continuation bytes have the form 10xxxxxx.
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The location of byte `offset` of `text` when text[0] lies at `start`.
SourceLocation advance(std::string_view text, std::size_t offset, const SourceLocation& start) {
    SourceLocation at = start;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++at.line;
            at.column = 1;
        } else if (!isContinuation(c)) {
            ++at.column;
        }
    }
    return at;
}

// The code point that starts at `offset` and its length in bytes; nothing
// for a byte that starts no well-formed UTF-8 sequence (overlong forms and
// surrogates included).
struct CodePoint {
    char32_t value;
    std::size_t length;
};
std::optional<CodePoint> decodeAt(std::string_view text, std::size_t offset) {
    const auto lead = static_cast<unsigned char>(text[offset]);
    // The lead byte gives the length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3 and 11110xxx is
    // 4. A continuation byte or 0xF8 and above gives 0. The size test also rejects a sequence cut
    // off at the end of the text.
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || length > text.size() - offset) return std::nullopt;
    // The mask keeps the lead's payload bits: 0x7F >> 2 is 0x1F for two bytes, 0x0F for three,
    // 0x07 for four.
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[offset + i]);
        if (!isContinuation(c)) return std::nullopt;
        cp = (cp << 6) | (c & 0x3F);
    }
    static constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms such as C0 80, which decodes to 0 but needs at least 0x80 for two
    // bytes. Also rejects values beyond U+10FFFF and surrogates.
    if (cp < kShortest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    return CodePoint{cp, length};
}

std::string codePointName(char32_t cp) {
    char name[16];
    // %04X pads to at least four hex digits (U+00E9), and 16 bytes hold the longest name,
    // U+10FFFF.
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(cp));
    return name;
}

}  // namespace

Cp1256Result toCp1256(std::string_view utf8, const SourceLocation& start) {
    Cp1256Result result;
    result.bytes.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const auto cp = decodeAt(utf8, at);
        // Only code points up to 0xFFFF are looked up, so a larger one gets the same error as a
        // character the code page lacks.
        const auto byte = cp && cp->value <= 0xFFFF ? cp1256Byte(static_cast<char16_t>(cp->value)) : std::nullopt;
        if (!byte) {
            // On failure no partial bytes remain: the caller gets either the whole conversion or
            // an error with failedAt.
            result.bytes.clear();
            result.failedAt = at;
            result.error = Diagnostic{advance(utf8, at, start),
                                      cp ? "character " + codePointName(cp->value) + " has no place in code page 1256"
                                         : "invalid UTF-8"};
            return result;
        }
        result.bytes.push_back(*byte);
        // cp is set here, because byte is only filled when cp is.
        at += cp->length;
    }
    return result;
}

std::string fromCp1256(Bytes cp1256) {
    std::u16string chars;
    chars.reserve(cp1256.size());
    // Each byte becomes one UTF-16 unit, and the whole text is converted to UTF-8 at once.
    for (std::uint8_t b : cp1256) chars.push_back(cp1256Char(b));
    return toUtf8(chars);
}

}  // namespace kestrava::content

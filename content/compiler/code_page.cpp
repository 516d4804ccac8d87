// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/compiler/code_page.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>

#include "base/cp1256.h"
#include "base/text.h"

namespace kestrava::content {
namespace {

// One iconv conversion descriptor, closed when it goes out of scope.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("no converter from ") + from + " to " + to);
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts one whole input; returns the number of input bytes consumed
    // before a failure, or nullopt when everything converted.
    std::optional<std::size_t> convert(std::string_view in, std::string& out) {
        char* inPtr = const_cast<char*>(in.data());
        std::size_t inLeft = in.size();
        char buffer[4096];
        while (inLeft > 0) {
            char* outPtr = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t rc = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
            out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
            if (rc == static_cast<std::size_t>(-1) && errno != E2BIG)
                return static_cast<std::size_t>(inPtr - in.data());
        }
        return std::nullopt;
    }

private:
    iconv_t cd_;
};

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

std::string codePointText(std::string_view text, std::size_t offset) {
    const auto lead = static_cast<unsigned char>(text[offset]);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || offset + static_cast<std::size_t>(length) > text.size()) return {};
    std::uint32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[offset + static_cast<std::size_t>(i)]);
        if (!isContinuation(c)) return {};
        cp = (cp << 6) | (c & 0x3F);
    }
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(cp));
    return name;
}

// The offset of the first character of `utf8` that the converter passes over
// without a word (the C library drops Unicode's tag characters, for one),
// when what `cp1256` converts back to differs from `utf8`.
std::optional<std::size_t> firstDroppedCharacter(std::string_view utf8, std::string_view cp1256) {
    Converter back("UTF-8", "CP1256");
    std::string whole;
    if (!back.convert(cp1256, whole) && whole == utf8) return std::nullopt;
    Converter there("CP1256", "UTF-8");
    for (std::size_t at = 0; at < utf8.size();) {
        std::size_t end = at + 1;
        while (end < utf8.size() && isContinuation(static_cast<unsigned char>(utf8[end]))) ++end;
        const std::string_view one = utf8.substr(at, end - at);
        std::string converted, returned;
        if (there.convert(one, converted) || back.convert(converted, returned) || returned != one) return at;
        at = end;
    }
    return 0;
}

}  // namespace

Cp1256Result toCp1256(std::string_view utf8, const SourceLocation& start) {
    Cp1256Result result;
    Converter converter("CP1256", "UTF-8");
    std::string out;
    std::optional<std::size_t> failedAt = converter.convert(utf8, out);
    if (!failedAt) failedAt = firstDroppedCharacter(utf8, out);
    if (failedAt) {
        const auto cp = codePointText(utf8, *failedAt);
        result.failedAt = *failedAt;
        result.error = Diagnostic{advance(utf8, *failedAt, start),
                                  cp.empty() ? "invalid UTF-8"
                                             : "character " + cp + " has no place in code page 1256"};
        return result;
    }
    result.bytes.assign(out.begin(), out.end());
    return result;
}

std::string fromCp1256(Bytes cp1256) {
    std::u16string chars;
    chars.reserve(cp1256.size());
    for (std::uint8_t b : cp1256) chars.push_back(cp1256Char(b));
    return toUtf8(chars);
}

}  // namespace kestrava::content

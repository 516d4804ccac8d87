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
        const auto code = static_cast<unsigned>(*c);
        if (code >= 0x20 && code < 0x7F) text += static_cast<char>(code);
        else text += "\\" + std::to_string(code);
    }
    return text;
}

}  // namespace

std::string hex(std::uint64_t value, unsigned digits) {
    std::string text = "0x";
    for (unsigned k = digits; k-- > 0;) text += kHexDigits[(value >> (4 * k)) & 0xF];
    return text;
}

std::string printableName(std::u16string_view name) { return printable(name.data(), name.data() + name.size()); }
std::string printableName(Bytes name) { return printable(name.data(), name.data() + name.size()); }

}  // namespace kestrava

// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/inspect/describe_value.h"

#include <algorithm>
#include <cstdio>

#include "base/cp1256.h"
#include "base/text.h"
#include "content/compiler/filetime.h"

namespace kestrava::inspect {
namespace {

// Turns a size stored as points times 10000 into decimal text with trailing zeros dropped. For
// example, 97500 gives "9" and fraction 7500, so "9.75", and 120000 gives just "12". The %04u
// keeps leading zeros, so 120500 gives "0500", then "05", then "12.05" rather than "12.5". The
// trimming loop cannot empty the string, because a nonzero fraction has a nonzero digit.
std::string pointSize(std::uint32_t timesTenThousand) {
    std::string text = std::to_string(timesTenThousand / 10000);
    if (auto fraction = timesTenThousand % 10000) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%04u", fraction);
        std::string f = digits;
        while (f.back() == '0') f.pop_back();
        text += "." + f;
    }
    return text;
}

// A single-line text of at most 80 UTF-8 bytes is quoted whole. Anything else becomes a summary:
// the stored byte count (code page bytes, not UTF-8), the number of LF characters as its line
// count, and the first line.
std::string describeText(Bytes bytes) {
    const std::string utf8 = textAsUtf8(bytes);
    const auto lines = std::count(utf8.begin(), utf8.end(), '\n');
    if (lines == 0 && utf8.size() <= 80) return "\"" + utf8 + "\"";
    std::string first = utf8.substr(0, utf8.find('\n'));
    // Cut at a character boundary near 60 bytes.
    if (first.size() > 60) {
        std::size_t cut = 60;
        while (cut > 0 && (static_cast<unsigned char>(first[cut]) & 0xC0) == 0x80) --cut;
        first = first.substr(0, cut) + "…";
    }
    return "text of " + std::to_string(bytes.size()) + " bytes, " + std::to_string(lines) + " lines: \"" + first +
           "\"";
}

}  // namespace

std::string textAsUtf8(Bytes cp1256) { return toUtf8(fromCp1256(cp1256)); }

// One branch per alternative of forms::Value, chosen at compile time. The final else takes every
// alternative not named above, and formats it as a sound object with its compound file size and
// two FILETIMEs.
std::string describeValue(const forms::Value& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, forms::Text>) {
                return describeText(v.bytes);
            } else if constexpr (std::is_same_v<T, forms::Colour>) {
                return hex32(v.bgr);
            } else if constexpr (std::is_same_v<T, forms::ControlRect> || std::is_same_v<T, forms::WindowRect>) {
                return std::to_string(v.left) + ", " + std::to_string(v.top) + ", " + std::to_string(v.width) + ", " +
                       std::to_string(v.height);
            } else if constexpr (std::is_same_v<T, forms::OnOff>) {
                // 0xFF reads as on and 0 as off. Any other byte is shown by its number, so raw 1
                // gives "on/off byte 1".
                return v.raw == 0xFF ? "on" : v.raw == 0 ? "off" : "on/off byte " + std::to_string(v.raw);
            } else if constexpr (std::is_same_v<T, forms::Small> || std::is_same_v<T, forms::Number16>) {
                return std::to_string(v.value);
            } else if constexpr (std::is_same_v<T, forms::Picture>) {
                const char* kind = v.kind == forms::ImageKind::Jpeg   ? "JPEG image"
                                   : v.kind == forms::ImageKind::Icon ? "icon file"
                                                                      : "image";
                return std::string(kind) + ", " + std::to_string(v.image.size()) + " bytes";
            } else if constexpr (std::is_same_v<T, forms::Font>) {
                return "\"" + std::string(v.name) + "\" " + pointSize(v.sizeTimes10000) + " points, weight " +
                       std::to_string(v.weight) + ", character set " + std::to_string(v.charset) + ", style " +
                       std::to_string(v.style);
            } else {
                return "sound object, compound file of " + std::to_string(v.compoundFile.size()) + " bytes, times " +
                       content::formatFiletime(v.firstTime) + " and " + content::formatFiletime(v.secondTime);
            }
        },
        value);
}

}  // namespace kestrava::inspect

// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The 32x32 loudspeaker of the presentation picture as pixel art.

#include <cstdint>
#include <optional>
#include <string_view>

namespace kestrava::media {

inline constexpr int kLoudspeakerSize = 32;

// 32 lines of 32 characters, each line ending in '\n'.
std::string_view loudspeakerArt();

struct Rgb {
    std::uint8_t red, green, blue;
};

// The colour a character of the art stands for.
constexpr std::optional<Rgb> artColour(char c) {
    switch (c) {
        case '.': return Rgb{255, 255, 255};
        case 'G': return Rgb{128, 128, 128};
        case 'L': return Rgb{192, 192, 192};
        case 'K': return Rgb{0, 0, 0};
        case 'D': return Rgb{191, 191, 0};
        case 'Y': return Rgb{255, 255, 0};
        default: return std::nullopt;
    }
}

}  // namespace kestrava::media

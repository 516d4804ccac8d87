// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// WAVE files for the tests of kestrava-encode, built field by field.

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace kestrava::tools::test {

inline void put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
inline void putTag(std::vector<std::uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

// The offset of the data chunk's size field in a plain (not extensible) file.
inline constexpr std::size_t kDataSizeAt = 40;

// A WAVE file with the given format fields and raw sample bytes.
inline std::vector<std::uint8_t> wave(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate,
                                      std::uint16_t bits, const std::vector<std::uint8_t>& samples,
                                      bool extensible = false) {
    std::vector<std::uint8_t> fmt;
    const std::uint16_t align = static_cast<std::uint16_t>(channels * ((bits + 7) / 8));
    put16(fmt, extensible ? 0xFFFE : tag);
    put16(fmt, channels);
    put32(fmt, rate);
    put32(fmt, rate * align);
    put16(fmt, align);
    put16(fmt, bits);
    if (extensible) {
        put16(fmt, 22);
        put16(fmt, bits);
        put32(fmt, 0);
        put16(fmt, tag);  // the sub-format GUID begins with the format tag
        const std::uint8_t rest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        fmt.insert(fmt.end(), rest, rest + 14);
    }
    std::vector<std::uint8_t> file;
    putTag(file, "RIFF");
    put32(file, static_cast<std::uint32_t>(4 + 8 + fmt.size() + 8 + samples.size()));
    putTag(file, "WAVE");
    putTag(file, "fmt ");
    put32(file, static_cast<std::uint32_t>(fmt.size()));
    file.insert(file.end(), fmt.begin(), fmt.end());
    putTag(file, "data");
    put32(file, static_cast<std::uint32_t>(samples.size()));
    file.insert(file.end(), samples.begin(), samples.end());
    return file;
}

inline std::vector<std::uint8_t> pcm16(const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> b;
    for (auto s : samples) put16(b, static_cast<std::uint16_t>(s));
    return b;
}

// `frames` frames of a 440 Hz tone, the same in every channel, as 16-bit samples.
inline std::vector<std::uint8_t> tone16(std::uint32_t rate, int channels, std::size_t frames) {
    std::vector<std::int16_t> samples;
    samples.reserve(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        const auto v = static_cast<std::int16_t>(8000 * std::sin(2 * std::numbers::pi * 440.0 * static_cast<double>(i) / rate));
        for (int c = 0; c < channels; ++c) samples.push_back(v);
    }
    return pcm16(samples);
}

}  // namespace kestrava::tools::test

// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes seed WAVE files for fuzz_pcm_wave into the directory given: a few
// sample formats, rates and channel counts.
#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

void put(std::vector<std::uint8_t>& b, std::uint32_t v, int bytes) {
    // Writes the low `bytes` bytes of v, little-endian: 0x1234 with 2 bytes gives 0x34, 0x12.
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::vector<std::uint8_t> wave(std::uint16_t tag, int channels, std::uint32_t rate, int bits, int frames) {
    const int bytes = bits / 8;
    std::vector<std::uint8_t> data;
    for (int i = 0; i < frames * channels; ++i) {
        // The samples are a half-scale sine, so no sample reaches full scale in any format.
        const double v = 0.5 * std::sin(i * 0.05);
        std::uint32_t raw;
        if (tag == 3) {
            raw = std::bit_cast<std::uint32_t>(static_cast<float>(v));
        } else if (bits == 8) {
            // 8-bit samples are unsigned around 128. Wider integer samples are signed and scaled
            // to 2^(bits-1) - 1 (8388607 for 24 bits), and put keeps the low bytes of their two's
            // complement.
            raw = static_cast<std::uint32_t>(128 + v * 127);
        } else {
            raw = static_cast<std::uint32_t>(static_cast<std::int32_t>(v * ((1u << (bits - 1)) - 1)));
        }
        put(data, raw, bytes);
    }
    std::vector<std::uint8_t> file;
    for (char c : std::string("RIFF")) file.push_back(static_cast<std::uint8_t>(c));
    // The RIFF size counts from "WAVE": 4 for that tag, 24 for the fmt chunk with its header, and
    // 8 for the data chunk's header, then the samples.
    put(file, static_cast<std::uint32_t>(36 + data.size()), 4);
    for (char c : std::string("WAVEfmt ")) file.push_back(static_cast<std::uint8_t>(c));
    put(file, 16, 4);
    put(file, tag, 2);
    put(file, static_cast<std::uint32_t>(channels), 2);
    put(file, rate, 4);
    // Bytes per second is the rate times the block align: 22050 Hz stereo 8-bit gives 44100.
    put(file, rate * static_cast<std::uint32_t>(channels * bytes), 4);
    put(file, static_cast<std::uint32_t>(channels * bytes), 2);
    put(file, static_cast<std::uint32_t>(bits), 2);
    for (char c : std::string("data")) file.push_back(static_cast<std::uint8_t>(c));
    put(file, static_cast<std::uint32_t>(data.size()), 4);
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string dir = argv[1];
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } seeds[] = {
        {"mono8000_16.wav", wave(1, 1, 8000, 16, 600)},
        {"stereo22050_8.wav", wave(1, 2, 22050, 8, 300)},
        {"mono44100_24.wav", wave(1, 1, 44100, 24, 400)},
        {"stereo16000_float.wav", wave(3, 2, 16000, 32, 200)},
    };
    for (const auto& s : seeds) {
        std::ofstream out(dir + "/" + s.name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(s.bytes.data()), static_cast<std::streamsize>(s.bytes.size()));
        // The stream's state catches both a file that would not open and a failed write, and the
        // run ends with 1 at the first of either.
        if (!out) return 1;
    }
    return 0;
}

// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What every seed writer of a fuzz target does: takes the seed directory from
// its command line, and writes each seed into it whole.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrava::fuzzing {

// The directory named by the only argument; nothing, after a usage line on
// standard error, when there is not exactly one.
inline std::optional<std::string> seedDirectory(int argc, char** argv) {
    if (argc == 2) return std::string(argv[1]);
    std::fprintf(stderr, "usage: %s <seed directory>\n", argc > 0 ? argv[0] : "make_seeds");
    return std::nullopt;
}

// Writes `bytes` as the seed `name` in `dir`; false when it could not.
inline bool writeSeed(const std::string& dir, std::string_view name, std::string_view bytes) {
    std::ofstream out(dir + "/" + std::string(name), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}
inline bool writeSeed(const std::string& dir, std::string_view name, const std::vector<std::uint8_t>& bytes) {
    return writeSeed(dir, name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// The 256 byte values in order: every character of a single-byte code page.
inline std::string everyByte() {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
    return bytes;
}

}  // namespace kestrava::fuzzing

// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes seed inputs for fuzz_cp1256_decoder into the directory given: every
// byte of the code page, and an Arabic line with CR LF line ends.
#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seed directory>\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    std::string everyByte;
    for (int b = 0; b < 256; ++b) everyByte.push_back(static_cast<char>(b));
    std::ofstream(dir + "/every_byte", std::ios::binary) << everyByte;
    std::ofstream(dir + "/lines", std::ios::binary) << "\xC8\xF3\xD3\xFA\xE3\xF6 \xC7\xE1\xE1\xE5\r\n\r\r\n\n\xC7\xE1";
    return 0;
}

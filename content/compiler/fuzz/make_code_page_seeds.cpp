// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes seed inputs for fuzz_code_page into the directory given: Arabic
// text with vowel marks in UTF-8, every byte of the code page, UTF-8 that
// breaks off inside a character, and a character the code page lacks.
#include <string>

#include "base/seed_files.h"

int main(int argc, char** argv) {
    const auto seeds = kestrava::fuzzing::seedDirectory(argc, argv);
    if (!seeds) return 2;
    const std::string& dir = *seeds;
    const std::string arabic = "\xD8\xA8\xD9\x90\xD8\xB3\xD9\x92\xD9\x85\xD9\x90 \xD8\xA7\xD9\x84\xD9\x84\xD9\x91\xD9\x8E\xD9\x87\xD9\x90\r\n";
    const struct {
        const char* name;
        std::string bytes;
    } inputs[] = {
        {"arabic_utf8", arabic + "line two\n"},
        {"every_byte", kestrava::fuzzing::everyByte()},
        {"cut_short", arabic.substr(0, 3)},
        {"not_in_the_code_page", "\xE4\xB8\xAD text"},
    };
    bool ok = true;
    for (const auto& s : inputs) ok &= kestrava::fuzzing::writeSeed(dir, s.name, s.bytes);
    return ok ? 0 : 1;
}

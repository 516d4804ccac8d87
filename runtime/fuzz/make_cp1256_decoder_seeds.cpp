// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes seed inputs for fuzz_cp1256_decoder into the directory given: every
// byte of the code page, and an Arabic line with CR LF line ends.
#include <string>

#include "base/seed_files.h"

int main(int argc, char** argv) {
    const auto seeds = kestrava::fuzzing::seedDirectory(argc, argv);
    if (!seeds) return 2;
    const std::string& dir = *seeds;
    bool ok = kestrava::fuzzing::writeSeed(dir, "every_byte", kestrava::fuzzing::everyByte());
    ok &= kestrava::fuzzing::writeSeed(dir, "lines", "\xC8\xF3\xD3\xFA\xE3\xF6 \xC7\xE1\xE1\xE5\r\n\r\r\n\n\xC7\xE1");
    return ok ? 0 : 1;
}

// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A stand-in for a tool in the middle of writing its output, for the tests of
// interruption: handles interruptions as the tools do, starts writing
// OUT, says "writing" on standard output and then waits for its standard
// input to end before committing.
#include <unistd.h>

#include <cstdio>

#include "tools/output/interruption.h"
#include "tools/output/replacing_file.h"

int main(int argc, char** argv) {
    using namespace kestrava;
    tools::handleInterruptions();
    if (argc != 2) return 2;
    auto out = tools::ReplacingFile::create(argv[1]);
    const std::uint8_t bytes[] = {'w', 'r', 'i', 't', 't', 'e', 'n'};
    if (!out || !out->write(bytes)) return 3;
    std::puts("writing");
    std::fflush(stdout);
    char c;
    while (::read(STDIN_FILENO, &c, 1) > 0) {
    }
    return out->commit() ? 0 : 3;
}

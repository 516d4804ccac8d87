// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/options/standard_options.h"

#include <cstdio>
#include <string>

namespace kestrava::tools {

namespace {

// Printed after the name-and-version line when --version is answered.
constexpr char kLicenceNotice[] =
    "Copyright 2026 The Kestrava developers\n"
    "License GPL-3.0-or-later: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

}  // namespace

bool answerStandardOption(int argc, const char* const* argv, std::string_view tool, std::string_view help) {
    // Starts at argv[1], skipping the program name. The first matching option wins, so "x
    // --version --help" prints the version.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::string text;
        if (arg == "--help") text = help;
        else if (arg == "--version") text = std::string(tool) + " " KESTRAVA_VERSION "\n" + kLicenceNotice;
        else continue;
        // Writes the text to standard output as it stands and returns at once, without reading
        // later arguments.
        std::fwrite(text.data(), 1, text.size(), stdout);
        return true;
    }
    return false;
}

}  // namespace kestrava::tools

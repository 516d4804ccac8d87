// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The options every command-line tool answers alike, whatever else it was
// given: --help shows how to use it and --version its name and the version
// the project is built as, then its copyright and licence, both on standard
// output; the tool then ends with status 0.

#include <string_view>

namespace kestrava::tools {

// Answers the first --help or --version among the arguments after the
// program's name: `help` for --help, "<tool> <version>" and the licence
// notice for --version. True
// when one was answered.
bool answerStandardOption(int argc, const char* const* argv, std::string_view tool, std::string_view help);

}  // namespace kestrava::tools

// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What every writer of a stored format throws when it is handed something the
// format cannot hold (a string too long, a value of the wrong encoding, a file
// of 4 GB or more). Readers never throw; writers take trees that programs
// make, so a refusal is a fault of the program, not of data read.

#include <stdexcept>
#include <string>

namespace kestrava {

class WriteRefused : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

[[noreturn]] inline void refuseWrite(const std::string& what) { throw WriteRefused(what); }

}  // namespace kestrava

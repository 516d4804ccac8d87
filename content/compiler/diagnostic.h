// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Where in a source file something went wrong, and what.

#include <string>

namespace kestrava::content {

struct SourceLocation {
    std::string file;
    int line = 0;    // 1-based
    int column = 0;  // 1-based, counted in characters
};

struct Diagnostic {
    SourceLocation where;
    std::string message;

    // "file:line:column: message", the form compilers and editors understand.
    std::string describe() const {
        std::string out = where.file;
        if (where.line > 0) out += ":" + std::to_string(where.line);
        if (where.column > 0) out += ":" + std::to_string(where.column);
        return out + ": " + message;
    }
};

}  // namespace kestrava::content

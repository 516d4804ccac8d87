// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Turns the window descriptions and the files they name (texts, pictures,
// recordings) into the fifteen window description streams and the program
// image: the window directory, then the streams on 4-byte boundaries.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "content/compiler/description.h"
#include "content/compiler/diagnostic.h"
#include "forms/guid.h"

namespace kestrava::content {

struct CompiledWindow {
    std::string className;  // the window record's name, e.g. "frmOptions7"
    std::uint32_t classIndex = 0;
    std::vector<std::uint8_t> stream;
};

struct CompileOutput {
    std::vector<CompiledWindow> windows;  // in class index order
    std::vector<std::uint8_t> image;
    std::vector<Diagnostic> errors;       // any error: no image
    std::vector<Diagnostic> warnings;     // e.g. a missing text compiled as an empty placeholder
    std::vector<std::filesystem::path> inputs;  // every file read or looked for
    std::vector<std::string> placeholders;      // content paths that were missing

    bool ok() const { return errors.empty(); }
};

// Reads `descriptions` (in any order) and returns them in class index order;
// empty, with `errors` added, when one does not parse or their window-class
// fields do not number 0 to n-1, or two share a class name or a GUID. Every
// path goes into `inputs`.
std::vector<WindowDescription> readDescriptions(const std::vector<std::filesystem::path>& descriptions,
                                                std::vector<Diagnostic>& errors,
                                                std::vector<std::filesystem::path>& inputs);

// `descriptions` in any order; their window-class fields must number 0 to n-1.
// A text or picture file that does not exist compiles as an empty value with a
// warning; every other fault is an error naming file, line and column.
CompileOutput compileContent(const std::vector<std::filesystem::path>& descriptions,
                             const std::filesystem::path& contentDirectory);

}  // namespace kestrava::content

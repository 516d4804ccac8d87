// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The book on paper from the tool: the very PDFs the program's printing makes
// when it prints to a file, made here without a display.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "screens/book/book.h"

namespace kestrava::inspect {

enum class Paper { A4, Letter };

struct PrintedPdf {
    std::vector<std::uint8_t> bytes;
    std::string failure;  // why there are no bytes: no such chapter, or the font cannot be embedded
};

// The whole poem.
PrintedPdf printPoem(const book::Book& book, Paper paper);
// The chapter shown by window class `className`.
PrintedPdf printChapter(const book::Book& book, std::string_view className, Paper paper);

}  // namespace kestrava::inspect

// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The book on paper. Ctrl+P in a chapter window, or the entry of its verse
// pane's context menu, prints the chapter; Ctrl+P in the menu window prints
// the whole poem. Qt's print dialog says where: to a printer, or to a file,
// which is then a PDF made here with the text found, selected and copied in
// logical order, and written whole or not at all.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

#include "screens/book/book.h"
#include "runtime/window_instance.h"
#include "screens/printing/printed_book.h"

class QPrinter;
class QWidget;

namespace kestrava::screens {

// The book as printed: the menu window's caption as its title, and every
// chapter in reading order. `classes`, when given, receives each chapter's
// window class.
printing::PrintedBook printedBook(const book::Book& book, std::vector<std::uint32_t>* classes = nullptr);

// Prints the whole poem, or one chapter of it, to `printer` as it is set up:
// when it prints to a file, that file as a PDF made here. False, and why in
// `whyNot`, when nothing was printed.
bool printTo(QPrinter& printer, const printing::PrintedBook& book, std::optional<std::size_t> chapter,
             QString* whyNot);

// Asks with Qt's print dialog over `parent`, then prints; says so when it fails.
void printWithDialog(QWidget& parent, const printing::PrintedBook& book, std::optional<std::size_t> chapter);

// The extensions: printing the chapter from a chapter window, the poem from
// the menu window, whose book lives as long as that window.
void attachChapterPrinting(runtime::WindowInstance& me);
void attachPoemPrinting(runtime::WindowInstance& me, const book::Book& book);

}  // namespace kestrava::screens

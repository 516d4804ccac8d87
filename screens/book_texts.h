// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The texts of the book's panes as the find dialog lists them: taken from the
// book model, with the stored fonts looked up among the installed ones.

#include <cstdint>
#include <vector>

#include <QFont>
#include <QString>

#include "screens/book/book.h"

namespace kestrava::screens {

struct PaneText {
    std::uint32_t classIndex = 0;  // the window class showing the pane
    QString window;                // that class's window name
    QString chapter;               // the window's caption
    QString pane;                  // the caption of the frame around the pane: "المتن", "الشرح"
    QString control;               // the pane's control name
    QString text;                  // as the pane shows it: one line break a line
    QFont font;                    // the pane's font
};

// Every pane of every chapter, in reading order: chapter by chapter, and in a
// chapter the panes as the book model orders them. A chapter whose stream
// cannot be read gives none (it cannot be opened either).
std::vector<PaneText> paneTexts(const book::Book& book);

}  // namespace kestrava::screens

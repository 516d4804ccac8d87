// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The texts of the book's panes, read from the window description streams
// that the program carries, for finding words in the whole book.

#include <cstdint>
#include <vector>

#include <QFont>
#include <QString>

#include "runtime/window_class.h"

namespace kestrava::screens {

struct PaneText {
    std::uint32_t classIndex = 0;  // the window class showing the pane
    QString chapter;               // the window's caption
    QString pane;                  // the caption of the frame around the pane: "المتن", "الشرح"
    QString control;               // the pane's control name
    QString text;                  // as the pane shows it: one line break a line
    QFont font;                    // the pane's font
};

// Every text box with a stored text, in reading order: window by window in
// class order, and in a window from top to bottom as the panes are placed.
// A window whose stream cannot be read gives none (it cannot be opened either).
std::vector<PaneText> readBookTexts(const runtime::ProjectHeader& project);

}  // namespace kestrava::screens

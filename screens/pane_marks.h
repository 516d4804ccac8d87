// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The marks the book draws behind the panes' text: each a layer of the
// pane's decorations, set by its own owner, the later layers drawn over the
// earlier ones; with their colours, chosen to be told apart at a glance.

#include <QColor>

namespace kestrava::screens {

namespace mark_layer {
// The verse being read while a recording plays (the whole line).
inline constexpr int kReading = 0;
// The verses a repeated playing goes over.
inline constexpr int kRepeatRange = 1;
// Verses hidden for reciting from memory.
inline constexpr int kHidden = 2;
// Every match of a search.
inline constexpr int kFindMatches = 3;
// The match being shown.
inline constexpr int kCurrentMatch = 4;
}  // namespace mark_layer

// The verse being read: a pale blue line, clearly not the gold of the matches.
inline QColor readingMark() { return QColor(0xCF, 0xE6, 0xFA); }
// Every match: a pale gold behind the text.
inline QColor matchMark() { return QColor(0xF6, 0xE3, 0x9C); }
// The match that is being shown: a deeper gold.
inline QColor currentMatchMark() { return QColor(0xEE, 0xB8, 0x45); }

}  // namespace kestrava::screens

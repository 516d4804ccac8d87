// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The marks the book draws behind the panes' text: each a layer of the
// pane's decorations, set by its own owner, the later layers drawn over the
// earlier ones; with their colours, chosen to be told apart at a glance.

#include <QColor>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace kestrava::screens {

namespace mark_layer {
// The verses a repeated playing goes over.
inline constexpr int kRepeatRange = 0;
// The verse being read while a recording plays (the whole line), over the range.
inline constexpr int kReading = 1;
// Every match of a search.
inline constexpr int kFindMatches = 2;
// The match being shown.
inline constexpr int kCurrentMatch = 3;
// Verses hidden for reciting from memory: over everything, so that no mark
// shows what is hidden.
inline constexpr int kHidden = 4;
}  // namespace mark_layer

// The verse being read: a pale blue line, clearly not the gold of the matches.
inline QColor readingMark() { return QColor(0xCF, 0xE6, 0xFA); }
// The verses a repeated playing goes over: a pale green beside the blue.
inline QColor repeatRangeMark() { return QColor(0xDD, 0xF2, 0xDC); }
// A hidden part of a verse: a light grey bar where the text was, the text
// drawn in the same grey.
inline QColor hiddenMark() { return QColor(0xDC, 0xDC, 0xDC); }
// Every match: a pale gold behind the text.
inline QColor matchMark() { return QColor(0xF6, 0xE3, 0x9C); }
// The match that is being shown: a deeper gold.
inline QColor currentMatchMark() { return QColor(0xEE, 0xB8, 0x45); }

// A mark over the whole of one line of a pane, over every row it takes there.
inline QTextEdit::ExtraSelection wholeLineMark(const QTextBlock& line, const QColor& colour) {
    QTextEdit::ExtraSelection mark;
    mark.cursor = QTextCursor(line);
    mark.cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    mark.format.setBackground(colour);
    mark.format.setProperty(QTextFormat::FullWidthSelection, true);
    return mark;
}

}  // namespace kestrava::screens

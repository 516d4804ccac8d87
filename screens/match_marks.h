#pragma once
// How matches of a search are marked, in the panes and in the list of matches.

#include <QColor>

namespace kestrava::screens {

// Every match: a pale gold behind the text.
inline QColor matchMark() { return QColor(0xF6, 0xE3, 0x9C); }
// The match that is being shown: a deeper gold.
inline QColor currentMatchMark() { return QColor(0xEE, 0xB8, 0x45); }

}  // namespace kestrava::screens

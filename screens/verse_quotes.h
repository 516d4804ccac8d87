// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Where a pane quotes the verses whole, as the commentary does before it
// explains them: the lines that hold nothing but one verse, the brackets
// round it and the blanks between its words aside. Memorising hides these
// quotations with the verses, so that the answer is not written just below.

#include <cstddef>
#include <vector>

#include <QStringList>

namespace kestrava::screens {

struct VerseQuote {
    int line;           // the quoting line, 0-based, in the pane's text
    std::size_t verse;  // the verse it quotes, as an index into `verses`
};

// The lines of `text` (LF line ends) that quote one of `verses`, in order.
std::vector<VerseQuote> verseQuotes(const QStringList& verses, const QString& text);

}  // namespace kestrava::screens

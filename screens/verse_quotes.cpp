// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/verse_quotes.h"

#include <QHash>
#include <QRegularExpression>

namespace kestrava::screens {

namespace {

// A line's words alone: brackets dropped, any run of blanks one space.
QString wordsOf(QString line) {
    static const QRegularExpression brackets(QStringLiteral("[()\\[\\]«»]"));
    return line.remove(brackets).simplified();
}

}  // namespace

std::vector<VerseQuote> verseQuotes(const QStringList& verses, const QString& text) {
    QHash<QString, std::size_t> byWords;
    for (qsizetype i = 0; i < verses.size(); ++i) {
        const QString words = wordsOf(verses[i]);
        if (!words.isEmpty() && !byWords.contains(words)) byWords.insert(words, static_cast<std::size_t>(i));
    }
    std::vector<VerseQuote> quotes;
    const QStringList lines = text.split(u'\n');
    for (qsizetype line = 0; line < lines.size(); ++line) {
        const auto found = byWords.constFind(wordsOf(lines[line]));
        if (found != byWords.constEnd()) quotes.push_back({static_cast<int>(line), *found});
    }
    return quotes;
}

}  // namespace kestrava::screens

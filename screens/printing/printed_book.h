// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What is printed of the book: its title, and each chapter's caption, verses
// and commentary, in reading order.

#include <vector>

#include <QString>
#include <QStringList>

namespace kestrava::printing {

struct PrintedChapter {
    QString caption;
    QString versesCaption;      // the caption over the verses in the book ("المتن")
    QStringList verses;         // one a line, the two hemistichs parted by a run of blanks
    QString commentaryCaption;  // the caption over the commentary ("الشرح")
    QString commentary;         // as the book holds it: lines broken by hand, paragraphs by an empty line
    int firstVerse = 1;         // the number of the first verse in the whole poem
};

struct PrintedBook {
    QString title;
    QString fontFamily;  // the family the book's texts are drawn with
    std::vector<PrintedChapter> chapters;
};

}  // namespace kestrava::printing

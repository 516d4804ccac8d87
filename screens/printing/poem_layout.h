// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The book on paper. A verse is set as a poem is printed: its first
// hemistich on the right and its second on the left, each centred in a column
// of its own, the two columns the same for every verse of a block so that the
// gap between them runs straight down the page; its number stands in the
// right margin. Prose flows right to left, aligned on the right and never
// stretched, so that no letter is drawn longer than the text has it.

#include <optional>
#include <utility>

#include <QSizeF>
#include <QString>

#include "screens/printing/page_sink.h"
#include "screens/printing/printed_book.h"

namespace kestrava::printing {

// One chapter: its caption as a heading, its verses, then its commentary
// with the verses it quotes set as verses. Pages of `pageSize` points, numbered.
void layOutChapter(const PrintedChapter& chapter, const QString& fontFamily, QSizeF pageSize, PageSink& sink);

// The whole poem as a booklet: a title page (the title over the caption of
// the verses), then every chapter's verses under its caption, without
// commentary; the pages after the title numbered.
void layOutPoem(const PrintedBook& book, QSizeF pageSize, PageSink& sink);

// The two hemistichs of a verse line, parted at its widest inner run of
// blanks (base/blank_run.h), without the blanks around them; nothing for a
// line without such a run.
std::optional<std::pair<QString, QString>> splitHemistichs(const QString& line);

}  // namespace kestrava::printing

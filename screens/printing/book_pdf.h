// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The PDFs of the book: the whole poem, and one chapter.

#include <cstddef>
#include <optional>

#include <QByteArray>
#include <QPageSize>
#include <QString>

#include "screens/printing/printed_book.h"

namespace kestrava::printing {

// Nothing when the file cannot be made, which `whyNot` then says.
std::optional<QByteArray> poemPdf(const PrintedBook& book, const QPageSize& page, QString* whyNot = nullptr);
std::optional<QByteArray> chapterPdf(const PrintedBook& book, std::size_t chapter, const QPageSize& page,
                                     QString* whyNot = nullptr);

}  // namespace kestrava::printing

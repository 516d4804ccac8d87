// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/printing/book_pdf.h"

#include "screens/printing/pdf_document.h"
#include "screens/printing/poem_layout.h"

namespace kestrava::printing {

// One page size in points serves both the PDF's pages and the layout. PdfDocument receives the
// book's title, and finish() yields either the bytes or nothing with the reason.
std::optional<QByteArray> poemPdf(const PrintedBook& book, const QPageSize& page, QString* whyNot) {
    const QSizeF size = page.size(QPageSize::Point);
    PdfDocument pdf(size, book.title);
    layOutPoem(book, size, pdf);
    return pdf.finish(whyNot);
}

std::optional<QByteArray> chapterPdf(const PrintedBook& book, std::size_t chapter, const QPageSize& page,
                                     QString* whyNot) {
    // An out-of-range chapter is refused before any document is started, with a short reason for
    // `whyNot`.
    if (chapter >= book.chapters.size()) {
        if (whyNot) *whyNot = QStringLiteral("no such chapter");
        return std::nullopt;
    }
    const QSizeF size = page.size(QPageSize::Point);
    PdfDocument pdf(size, book.chapters[chapter].caption);
    layOutChapter(book.chapters[chapter], book.fontFamily, size, pdf);
    return pdf.finish(whyNot);
}

}  // namespace kestrava::printing

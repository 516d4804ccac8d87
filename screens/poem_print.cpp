// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/poem_print.h"

#include <algorithm>

#include <QAction>
#include <QCoreApplication>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>

#include "runtime/fonts.h"
#include "runtime/form_window.h"
#include "runtime/runtime.h"
#include "runtime/text_box_control.h"
#include "screens/menu_book.h"
#include "screens/printing/book_pdf.h"
#include "screens/printing/painter_sink.h"
#include "screens/printing/poem_layout.h"

namespace kestrava::screens {

namespace {

// QSaveFile writes to a temporary file and replaces `path` only on commit. A short write or a
// failed commit therefore leaves any earlier file as it was, and `whyNot` gets the file's error
// text.
bool writeWhole(const QString& path, const QByteArray& bytes, QString* whyNot) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) return true;
    if (whyNot) *whyNot = QCoreApplication::translate("Printing", "The file %1 could not be written: %2").arg(path, file.errorString());
    return false;
}

// The pane the verses are read in: the window's first in reading order, top to bottom.
runtime::TextBoxControl* versePane(QWidget& window) {
    // Of all the window's text boxes, keeps the one whose top, mapped into window coordinates, is
    // smallest. On equal tops the one found first stays, since the comparison is strict. The
    // result is null when the window has none.
    runtime::TextBoxControl* first = nullptr;
    int firstTop = 0;
    for (runtime::TextBoxControl* pane : window.findChildren<runtime::TextBoxControl*>()) {
        const int top = pane->mapTo(&window, QPoint(0, 0)).y();
        if (!first || top < firstTop) first = pane, firstTop = top;
    }
    return first;
}

// Uses the platform's Print key sequence, live only while this window is active. Adding the action
// to the window makes the shortcut work without any menu.
QAction* printAction(QWidget& window, const QString& text) {
    auto* action = new QAction(text, &window);
    action->setShortcut(QKeySequence::Print);
    action->setShortcutContext(Qt::WindowShortcut);
    window.addAction(action);
    return action;
}

}  // namespace

// The title is set only when the menu class has a heading. Verse numbers run on across chapters:
// with chapters of 7 and 5 verses, their firstVerse values are 1 and 8.
printing::PrintedBook printedBook(const book::Book& book, std::vector<std::uint32_t>* classes) {
    printing::PrintedBook printed;
    if (const book::Heading* menu = book.heading(book::Book::kMenuClass))
        printed.title = QString::fromStdU16String(menu->caption);
    int verse = 1;
    for (const book::Chapter* chapter : book.chapters()) {
        printing::PrintedChapter out;
        out.caption = QString::fromStdU16String(chapter->caption);
        for (const std::u16string& line : chapter->verses) out.verses.push_back(QString::fromStdU16String(line));
        out.commentary = QString::fromStdU16String(chapter->commentary);
        for (std::size_t i = 0; i < chapter->panes.size(); ++i) {
            const book::Pane& pane = chapter->panes[i];
            // The core pane gives the verses' caption, and the first core pane met sets the font
            // family for the whole book. The first other pane gives the commentary's caption; any
            // later panes are ignored.
            if (chapter->corePane == i) {
                out.versesCaption = QString::fromStdU16String(pane.frameCaption);
                if (printed.fontFamily.isEmpty()) printed.fontFamily = runtime::fontFromStored(pane.font).family();
            } else if (out.commentaryCaption.isEmpty()) {
                out.commentaryCaption = QString::fromStdU16String(pane.frameCaption);
            }
        }
        out.firstVerse = verse;
        verse += static_cast<int>(out.verses.size());
        // `classes` grows in step with printed.chapters, so the same index names the same chapter
        // in both.
        if (classes) classes->push_back(chapter->classIndex);
        printed.chapters.push_back(std::move(out));
    }
    return printed;
}

// The page is measured in points over the whole paper, margins included. An out-of-range chapter
// returns false without setting `whyNot`.
bool printTo(QPrinter& printer, const printing::PrintedBook& book, std::optional<std::size_t> chapter,
             QString* whyNot) {
    const QSizeF size = printer.pageLayout().fullRect(QPageLayout::Point).size();
    if (chapter && *chapter >= book.chapters.size()) return false;
    // A printer set to write a PDF file gets the PDF built here instead of Qt's own. It is written
    // only when it was made in full.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        const QPageSize page(size, QPageSize::Point);
        const auto pdf = chapter ? printing::chapterPdf(book, *chapter, page, whyNot)
                                 : printing::poemPdf(book, page, whyNot);
        return pdf && writeWhole(printer.outputFileName(), *pdf, whyNot);
    }
    // Full-page mode puts the painter's origin at the paper's edge, which matches the full-rect
    // size passed to the layout.
    printer.setFullPage(true);
    printer.setDocName(chapter ? book.chapters[*chapter].caption : book.title);
    printing::PainterSink sink(printer);
    // An inactive painter means the printer could not be opened, and nothing is laid out.
    if (!sink.isActive()) {
        if (whyNot) *whyNot = QCoreApplication::translate("Printing", "The printer could not be opened.");
        return false;
    }
    if (chapter) printing::layOutChapter(book.chapters[*chapter], book.fontFamily, size, sink);
    else printing::layOutPoem(book, size, sink);
    return true;
}

void printWithDialog(QWidget& parent, const printing::PrintedBook& book, std::optional<std::size_t> chapter) {
    // Letter for the US customary measurement system, A4 for every other locale.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                                            : QPageSize::A4));
    // The name the dialog offers for a file.
    printer.setDocName(chapter && *chapter < book.chapters.size() ? book.chapters[*chapter].caption : book.title);
    QPrintDialog dialog(&printer, &parent);
    dialog.setWindowTitle(chapter ? QCoreApplication::translate("Printing", "Print the chapter") : QCoreApplication::translate("Printing", "Print the poem"));
    // When the dialog is cancelled, nothing is printed and nothing is said.
    if (dialog.exec() != QDialog::Accepted) return;
    QString whyNot;
    // A failure with no reason stays silent, as with a chapter index past the end.
    if (!printTo(printer, book, chapter, &whyNot) && !whyNot.isEmpty())
        QMessageBox::warning(&parent, QCoreApplication::translate("Printing", "Printing"), whyNot);
}

// The same action serves the window's shortcut and the verse pane's actions. Nothing is attached
// when the instance has no window.
void attachChapterPrinting(runtime::WindowInstance& me) {
    runtime::FormWindow* window = me.window();
    if (!window) return;
    const runtime::ProjectHeader& project = me.runtime().project();
    const std::uint32_t classIndex = me.windowClass().index;
    QAction* print = printAction(*window, QCoreApplication::translate("Printing", "Print the chapter…"));
    if (runtime::TextBoxControl* pane = versePane(*window)) pane->addAction(print);
    // The project is captured by reference, so it has to outlive the window.
    QObject::connect(print, &QAction::triggered, window, [window, &project, classIndex] {
        // The book of the image this window was built from, read as far as printing needs.
        std::vector<std::uint32_t> classes;
        // A fresh book, without timings, is built on each use. The chapter is found by matching
        // this window's class in `classes`. When the class is not a chapter, nothing is printed.
        const printing::PrintedBook book = printedBook(bookOf(project.directory, {}), &classes);
        const auto at = std::find(classes.begin(), classes.end(), classIndex);
        if (at != classes.end()) printWithDialog(*window, book, static_cast<std::size_t>(at - classes.begin()));
    });
}

// `book` is captured by reference and must outlive the window; the book from attachBook does,
// being held by the menu window.
void attachPoemPrinting(runtime::WindowInstance& me, const book::Book& book) {
    runtime::FormWindow* window = me.window();
    if (!window) return;
    QAction* print = printAction(*window, QCoreApplication::translate("Printing", "Print the poem…"));
    QObject::connect(print, &QAction::triggered, window,
                     [window, &book] { printWithDialog(*window, printedBook(book), std::nullopt); });
}

}  // namespace kestrava::screens

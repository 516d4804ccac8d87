// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/inspect/print_book.h"

#include <algorithm>
#include <memory>

#include <QGuiApplication>

#include "screens/poem_print.h"
#include "screens/printing/book_pdf.h"

namespace kestrava::inspect {

namespace {

// Qt's GUI, for the fonts, on the platform that needs no display; none is
// made when one is running already. Qt's own remarks (about the session it
// finds itself in) are not the tool's to say while it lives.
class OffscreenGui {
public:
    OffscreenGui() : previous_(qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {})) {
        if (QGuiApplication::instance()) return;
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }
    ~OffscreenGui() {
        app_.reset();
        qInstallMessageHandler(previous_);
    }
    OffscreenGui(const OffscreenGui&) = delete;
    OffscreenGui& operator=(const OffscreenGui&) = delete;

private:
    QtMessageHandler previous_;
    int argc_ = 1;
    char name_[17] = "kestrava-inspect";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> app_;
};

QPageSize pageSize(Paper paper) { return QPageSize(paper == Paper::Letter ? QPageSize::Letter : QPageSize::A4); }

PrintedPdf result(const std::optional<QByteArray>& pdf, const QString& whyNot) {
    PrintedPdf out;
    if (pdf) out.bytes.assign(pdf->begin(), pdf->end());
    else out.failure = whyNot.toStdString();
    return out;
}

}  // namespace

PrintedPdf printPoem(const book::Book& book, Paper paper) {
    OffscreenGui gui;
    QString whyNot;
    return result(printing::poemPdf(screens::printedBook(book), pageSize(paper), &whyNot), whyNot);
}

PrintedPdf printChapter(const book::Book& book, std::string_view className, Paper paper) {
    PrintedPdf none;
    const auto classIndex = book.classNamed(className);
    if (!classIndex) {
        none.failure = "no window class named " + std::string(className);
        return none;
    }
    OffscreenGui gui;
    std::vector<std::uint32_t> classes;
    const auto printed = screens::printedBook(book, &classes);
    const auto at = std::find(classes.begin(), classes.end(), *classIndex);
    if (at == classes.end()) {
        none.failure = std::string(className) + " is not a chapter window";
        return none;
    }
    QString whyNot;
    return result(printing::chapterPdf(printed, static_cast<std::size_t>(at - classes.begin()), pageSize(paper), &whyNot),
                  whyNot);
}

}  // namespace kestrava::inspect

// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The compiled book on paper: the PDFs read back with poppler's tools give
// every verse in reading order and carry the font; every word lies on the
// page on A4 and on Letter; the print to a file of Qt's print dialog writes
// the same PDF, and a printer is painted the same pages.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>

#include "book_fixture.h"
#include "content/program_book.h"
#include "content/program_image.h"
#include "runtime/form_window.h"
#include "runtime/text_box_control.h"
#include "screens/poem_print.h"
#include "screens/printing/book_pdf.h"
#include "screens/printing/painter_sink.h"
#include "screens/printing/pdf_document.h"
#include "screens/printing/poem_layout.h"
#include "tools/testing/tool_run.h"

namespace kestrava::screens {
namespace {

using tools::testing::runTool;
using tools::testing::ScratchDir;

const QPageSize kA4(QPageSize::A4), kLetter(QPageSize::Letter);

printing::PrintedBook compiledBook() { return printedBook(content::programBook()); }

// What a search compares: the letters, without vowel marks or tatweel, the
// words parted by single spaces; digits and what else is not a letter dropped.
QString folded(const QString& text) {
    QString out;
    for (QChar c : text) {
        if (c.isLetter() && c != QChar(0x0640)) out += c;
        else if (c.isSpace() && !out.endsWith(u' ')) out += u' ';
    }
    return out.trimmed();
}

std::string tool(const char* name) {
    const std::string path = std::string(KESTRAVA_POPPLER_DIR) + "/" + name;
    EXPECT_TRUE(QFile::exists(QString::fromStdString(path))) << path << " is missing: install poppler-utils";
    return path;
}

// The text poppler reads from `pdf`.
QString readBack(const QByteArray& pdf) {
    ScratchDir dir;
    QFile file(QString::fromStdString(dir / "out.pdf"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size());
    file.close();
    const auto run = runTool(tool("pdftotext"), {dir / "out.pdf", "-"});
    EXPECT_EQ(run.status, 0) << run.errors;
    return QString::fromStdString(run.output);
}

// Where `verses` are found in `text` one after the other; -1 for the first not found after the one before.
qsizetype findInOrder(const QString& text, const QStringList& verses, qsizetype from, QString* missing) {
    for (const QString& verse : verses) {
        QString wanted = verse;
        if (auto halves = printing::splitHemistichs(verse)) wanted = halves->first + u' ' + halves->second;
        const qsizetype at = text.indexOf(folded(wanted), from);
        if (at < 0) {
            *missing = verse;
            return -1;
        }
        from = at + 1;
    }
    return from;
}

TEST(PrintTheBook, ThePoemReadsBackEveryVerseOfEveryChapterInReadingOrder) {
    const printing::PrintedBook book = compiledBook();
    ASSERT_EQ(book.chapters.size(), 14u);
    EXPECT_EQ(book.title, QStringLiteral("Tessavorn"));
    int verses = 0;
    for (const auto& chapter : book.chapters) verses += static_cast<int>(chapter.verses.size());
    EXPECT_EQ(verses, 62);
    for (const QPageSize& page : {kA4, kLetter}) {
        QString whyNot;
        const auto pdf = printing::poemPdf(book, page, &whyNot);
        ASSERT_TRUE(pdf) << whyNot.toStdString();
        const QString text = folded(readBack(*pdf));
        qsizetype at = 0;
        for (const auto& chapter : book.chapters) {
            at = text.indexOf(folded(chapter.caption), at);
            ASSERT_GE(at, 0) << page.name().toStdString() << ": " << chapter.caption.toStdString();
            QString missing;
            at = findInOrder(text, chapter.verses, at, &missing);
            ASSERT_GE(at, 0) << page.name().toStdString() << ": " << missing.toStdString();
        }
        // No commentary in the booklet.
        EXPECT_EQ(text.indexOf(folded(QStringLiteral("افتتح الناظم كلامه"))), -1);
    }
}

TEST(PrintTheBook, AChapterReadsBackItsVersesThenItsCommentaryAndCarriesTheFont) {
    const printing::PrintedBook book = compiledBook();
    QString whyNot;
    const auto pdf = printing::chapterPdf(book, 0, kA4, &whyNot);
    ASSERT_TRUE(pdf) << whyNot.toStdString();
    const QString text = folded(readBack(*pdf));
    QString missing;
    const qsizetype versesEnd = findInOrder(text, book.chapters[0].verses, 0, &missing);
    ASSERT_GE(versesEnd, 0) << missing.toStdString();
    // A paragraph of the commentary, its lines broken by hand joined again, and a verse it quotes.
    const qsizetype prose = text.indexOf(
        folded(QStringLiteral("فإن القرآن افتُتِح بها، وكان النبيُّ صلّى الله عليه وسلّم يبدأ بها رسائله")), versesEnd);
    EXPECT_GT(prose, versesEnd);
    EXPECT_GT(text.indexOf(folded(QStringLiteral("فَنَـافِـعٌ إِمَـامُ دَارِ الْهِـجْـرَهْ تَـلَا عَلَـى")), prose), prose);

    ScratchDir dir;
    QFile file(QString::fromStdString(dir / "out.pdf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(*pdf) == pdf->size());
    file.close();
    const auto fonts = runTool(tool("pdffonts"), {dir / "out.pdf"});
    ASSERT_EQ(fonts.status, 0) << fonts.errors;
    // Name, type (two words), encoding, then embedded, subset, ToUnicode: yes for each font.
    const QStringList lines = QString::fromStdString(fonts.output).split(u'\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(lines.size(), 2) << fonts.output;  // the headings' and the text's
    for (const QString& line : lines) {
        EXPECT_TRUE(line.contains(book.fontFamily)) << line.toStdString();
        EXPECT_TRUE(line.contains(QRegularExpression(QStringLiteral("Identity-H\\s+yes\\s+yes\\s+yes"))))
            << line.toStdString();
    }
}

// Records where words and lines are put, page by page.
class RecordingSink final : public printing::PageSink {
public:
    void newPage() override { pages.emplace_back(); }
    void drawGlyphs(const QGlyphRun& run, QPointF origin, QColor) override {
        for (const QPointF& p : run.positions()) pages.back().glyphs.push_back(origin + p);
    }
    void markText(const QString& text, QRectF box, double, const QRawFont&) override {
        pages.back().words.push_back({text, box});
    }
    void drawLine(QLineF line, double, QColor) override { pages.back().lines.push_back(line); }

    struct Page {
        std::vector<QPointF> glyphs;
        std::vector<std::pair<QString, QRectF>> words;
        std::vector<QLineF> lines;
    };
    std::vector<Page> pages;
};

TEST(PrintTheBook, EveryWordLiesWithinThePageMarginsOnA4AndLetter) {
    const printing::PrintedBook book = compiledBook();
    for (const QPageSize& page : {kA4, kLetter}) {
        const QSizeF points = page.size(QPageSize::Point);
        // Inside a margin of a centimetre all round, in twips.
        const QRectF inside = QRectF(QPointF(0, 0), points * printing::kTwipsPerPoint).adjusted(567, 567, -567, -567);
        auto check = [&](const RecordingSink& sink, const std::string& what) {
            ASSERT_FALSE(sink.pages.empty()) << what;
            for (std::size_t p = 0; p < sink.pages.size(); ++p) {
                EXPECT_FALSE(sink.pages[p].words.empty()) << what << " page " << p + 1 << " is empty";
                for (const auto& [text, box] : sink.pages[p].words)
                    EXPECT_TRUE(inside.contains(box)) << what << " page " << p + 1 << ": " << text.toStdString();
                for (const QPointF& g : sink.pages[p].glyphs) EXPECT_TRUE(inside.contains(g)) << what;
            }
        };
        RecordingSink poem;
        printing::layOutPoem(book, points, poem);
        check(poem, "poem on " + page.name().toStdString());
        for (std::size_t c = 0; c < book.chapters.size(); ++c) {
            RecordingSink chapter;
            printing::layOutChapter(book.chapters[c], book.fontFamily, points, chapter);
            check(chapter, "chapter " + std::to_string(c) + " on " + page.name().toStdString());
        }
    }
}

TEST(PrintTheBook, PrintingToAFileWritesThePdfAndAPrinterIsPaintedTheSamePages) {
    const printing::PrintedBook book = compiledBook();
    ScratchDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(kLetter);
    printer.setOutputFileName(QString::fromStdString(dir / "chapter.pdf"));
    QString whyNot;
    ASSERT_TRUE(printTo(printer, book, 5, &whyNot)) << whyNot.toStdString();
    QFile written(printer.outputFileName());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), *printing::chapterPdf(book, 5, kLetter));

    // A paged device painted through QPainter, as a printer is: as many pages as the PDF.
    printing::PdfDocument pdf(kLetter.size(QPageSize::Point), QString());
    printing::layOutChapter(book.chapters[5], book.fontFamily, kLetter.size(QPageSize::Point), pdf);
    QPdfWriter device(QString::fromStdString(dir / "painted.pdf"));
    device.setPageSize(kLetter);
    device.setPageMargins({});
    {
        printing::PainterSink sink(device);
        ASSERT_TRUE(sink.isActive());
        printing::layOutChapter(book.chapters[5], book.fontFamily, kLetter.size(QPageSize::Point), sink);
    }
    const auto info = runTool(tool("pdfinfo"), {dir / "painted.pdf"});
    EXPECT_NE(info.output.find("Pages:           " + std::to_string(pdf.pageCount()) + "\n"), std::string::npos)
        << info.output << " wanted " << pdf.pageCount();
    EXPECT_GT(pdf.pageCount(), 1);

    // A file that cannot be written is said so, and nothing is left.
    printer.setOutputFileName(QString::fromStdString(dir / "missing/chapter.pdf"));
    EXPECT_FALSE(printTo(printer, book, 5, &whyNot));
    EXPECT_TRUE(whyNot.contains(QStringLiteral("missing/chapter.pdf"))) << whyNot.toStdString();
}

TEST(Hemistichs, AVerseLinePartsAtItsWidestInnerRunOfBlanks) {
    const struct {
        const char* line;
        const char* right;  // "" for no parting
        const char* left;
    } cases[] = {
        {"بدأت باسم الله      \t     مصليا على النبي", "بدأت باسم الله", "مصليا على النبي"},
        {"one  two   three", "one  two", "three"},  // the widest run, not the first
        {"one\ttwo", "one", "two"},                  // a tab alone is a gap
        {"one two three", "", ""},                   // single blanks part words, not hemistichs
        {"   one two   ", "", ""},                   // blanks at the ends are not inside
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const auto halves = printing::splitHemistichs(QString::fromUtf8(c.line));
        if (!*c.right) {
            EXPECT_FALSE(halves) << c.line;
            continue;
        }
        ASSERT_TRUE(halves) << c.line;
        EXPECT_EQ(halves->first, QString::fromUtf8(c.right)) << c.line;
        EXPECT_EQ(halves->second, QString::fromUtf8(c.left)) << c.line;
    }
}

using PrintFromTheWindows = testing::BookTest;

QAction* printAction(QWidget& widget) {
    for (QAction* a : widget.actions())
        if (a->shortcut() == QKeySequence(QKeySequence::Print)) return a;
    return nullptr;
}

TEST_F(PrintFromTheWindows, CtrlPPrintsFromTheMenuAndTheChapterWindowsAndTheVersePaneOffersIt) {
    startOn(content::programImage());
    EXPECT_NE(printAction(*form1()), nullptr);
    open("mnuViewOptions5", [&](runtime::WindowInstance& chapter) {
        QAction* print = printAction(*chapter.window());
        EXPECT_NE(print, nullptr);
        // The verse pane is the top one; the commentary's does not offer it.
        for (runtime::TextBoxControl* pane : chapter.window()->findChildren<runtime::TextBoxControl*>()) {
            const bool verses = pane->toPlainText().startsWith(QStringLiteral("وَالْـهَمْزُ إِنْ يَأْتِ"));
            EXPECT_EQ(pane->actions().contains(print), verses) << pane->objectName().toStdString();
        }
        chapter.window()->cancelButton()->click();
    });
    EXPECT_TRUE(reports_.empty());
}

}  // namespace
}  // namespace kestrava::screens

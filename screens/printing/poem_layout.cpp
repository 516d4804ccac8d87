// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/printing/poem_layout.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <QFont>
#include <QLocale>
#include <QTextLayout>

#include "base/blank_run.h"

namespace kestrava::printing {

namespace {

constexpr double pt(double points) { return points * kTwipsPerPoint; }
constexpr double mm(double millimetres) { return pt(millimetres * 72.0 / 25.4); }

// The page's measures, in twips.
constexpr double kSideMargin = mm(18), kTopMargin = mm(18), kBottomMargin = mm(22);
constexpr double kFooterBaseline = mm(13);  // from the bottom edge
constexpr double kNumberColumn = mm(10);    // the verse numbers' column, inside the right margin's edge
constexpr double kVerseSize = pt(15), kQuotedVerseSize = pt(13), kProseSize = pt(12.5);
constexpr double kHeadingSize = pt(19), kSubheadingSize = pt(14), kNumberSize = pt(10), kFooterSize = pt(10);
constexpr double kTitleSize = pt(40), kSubtitleSize = pt(18);
constexpr double kSmallestVerseShare = 0.6;  // a block of verses too wide for the page shrinks, to this at most
constexpr double kGapShare = 1.6;            // the gap between the hemistichs, in ems

const QColor kInk(0x1A, 0x1A, 0x1A);
const QColor kAccent(0x6D, 0x4A, 0x95);  // the book's headings' violet

QString arabicNumber(int n) { return QLocale(QLocale::Arabic, QLocale::Egypt).toString(n); }

constexpr double kFree = 1e6;  // the width of a line that is placed rather than aligned

// A line of text shaped once, right to left, to be drawn where it is put.
class ShapedLine {
public:
    // Without a width, a line to be placed by its left end.
    ShapedLine(const QString& text, const QFont& font, double width = kFree, Qt::Alignment alignment = Qt::AlignLeft) {
        layout_ = std::make_unique<QTextLayout>(text, font);
        QTextOption option(alignment);
        option.setTextDirection(Qt::RightToLeft);
        option.setWrapMode(QTextOption::NoWrap);
        layout_->setTextOption(option);
        layout_->setCacheEnabled(true);
        layout_->beginLayout();
        line_ = layout_->createLine();
        if (line_.isValid()) line_.setLineWidth(width);
        layout_->endLayout();
    }
    QTextLayout& layout() { return *layout_; }
    QTextLine& line() { return line_; }
    double width() const { return line_.isValid() ? line_.naturalTextWidth() : 0; }
    double height() const { return line_.isValid() ? line_.ascent() + line_.descent() : 0; }

private:
    std::unique_ptr<QTextLayout> layout_;
    QTextLine line_;
};

QFont fontOf(const QString& family, double size, bool bold = false) {
    QFont font(family);
    font.setPixelSize(static_cast<int>(size));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    if (bold) font.setWeight(QFont::Bold);
    return font;
}

// Sets pages one after the other: what is put goes below what was put last,
// on a new page when it does not fit.
class Typesetter {
public:
    Typesetter(PageSink& sink, QSizeF pageSize, QString family, bool numberPages)
        : sink_(sink), width_(pt(pageSize.width())), height_(pt(pageSize.height())), family_(std::move(family)),
          numberPages_(numberPages) {}

    void titlePage(const QString& title, const QString& subtitle) {
        startPage();
        ShapedLine big(title, fontOf(family_, kTitleSize, true), width_, Qt::AlignHCenter);
        ShapedLine small(subtitle, fontOf(family_, kSubtitleSize), width_, Qt::AlignHCenter);
        const double y = height_ * 0.34;
        draw(big, {0, y}, kAccent);
        const double rule = y + big.height() + pt(10);
        sink_.drawLine({width_ / 2 - mm(25), rule, width_ / 2 + mm(25), rule}, pt(0.8), kAccent);
        draw(small, {0, rule + pt(12)}, kInk);
        titled_ = true;
        breakPage();
    }

    void heading(const QString& text, double size, double before) {
        ShapedLine line(text, fontOf(family_, size, true), contentWidth(), Qt::AlignHCenter);
        // A heading stays with the two lines under it.
        const double room = before + line.height() + pt(8) + 2 * ShapedLine(QStringLiteral("ا"), verseFont()).height();
        startPage();
        if (y_ > top()) {
            if (y_ + room > bottom()) breakPage();
            else y_ += before;
        }
        draw(line, {kSideMargin, y_}, kAccent);
        y_ += line.height() + pt(8);
    }

    // Verses in columns common to the block; numbered from `first`, or not at all when `first` is 0.
    void verses(const QStringList& lines, int first, double size) {
        struct Verse {
            std::unique_ptr<ShapedLine> right, left, whole;
        };
        auto shape = [&](double at) {
            std::vector<Verse> set;
            const QFont font = fontOf(family_, at);
            for (const QString& text : lines) {
                Verse v;
                if (auto halves = splitHemistichs(text)) {
                    v.right = std::make_unique<ShapedLine>(halves->first, font);
                    v.left = std::make_unique<ShapedLine>(halves->second, font);
                } else {
                    v.whole = std::make_unique<ShapedLine>(text.trimmed(), font);
                }
                set.push_back(std::move(v));
            }
            return set;
        };
        std::vector<Verse> set = shape(size);
        const double room = contentWidth() - 2 * kNumberColumn;
        auto columnOf = [](const std::vector<Verse>& s) {
            double column = 0;
            for (const Verse& v : s) {
                if (v.right) column = std::max({column, v.right->width(), v.left->width()});
                if (v.whole) column = std::max(column, v.whole->width() / 2);
            }
            return column;
        };
        double column = columnOf(set);
        if (2 * column + size * kGapShare > room) {  // too wide: the whole block smaller, alike
            const double share = std::max(kSmallestVerseShare, room / (2 * column + size * kGapShare));
            size = std::floor(size * share);
            set = shape(size);
            column = columnOf(set);
        }
        const double middle = width_ / 2, gap = size * kGapShare;
        const QFont numberFont = fontOf(family_, kNumberSize);
        for (std::size_t i = 0; i < set.size(); ++i) {
            Verse& v = set[i];
            const double lineHeight = (v.right ? std::max(v.right->height(), v.left->height()) : v.whole->height());
            const double advance = lineHeight * 1.04;
            ensureRoom(advance);
            // The text under the verse reaches across the room between its parts, to a word's space
            // of each, so that a reader of the text takes the verse as one line: number, hemistichs.
            const double baseline = y_ + (v.right ? v.right->line().ascent() : v.whole->line().ascent());
            const double space = size / 4;
            double rightEnd = 0;  // where the verse starts, on the right
            if (v.right) {
                const double right = middle + gap / 2 + (column - v.right->width()) / 2;
                const double left = middle - gap / 2 - column + (column - v.left->width()) / 2;
                draw(*v.right, {right, y_}, kInk, true, Reach{middle + space / 2, std::nullopt});
                draw(*v.left, {left, y_}, kInk, true, Reach{std::nullopt, middle - space / 2});
                rightEnd = right + v.right->width();
            } else {
                const double left = middle - v.whole->width() / 2;
                draw(*v.whole, {left, y_}, kInk, true);
                rightEnd = left + v.whole->width();
            }
            if (first > 0) {
                ShapedLine number(arabicNumber(first + static_cast<int>(i)), numberFont);
                const double x = width_ - kSideMargin - kNumberColumn / 2 - number.width() / 2;
                draw(number, {x, baseline - number.line().ascent()}, kAccent, true, Reach{rightEnd + space, std::nullopt});
            }
            y_ += advance;
        }
        y_ += pt(6);
    }

    // Prose, its lines broken by hand joined into paragraphs that flow;
    // the verses it quotes set as verses.
    void commentary(const QString& text) {
        QStringList paragraph, quoted;
        auto flushParagraph = [&] {
            if (!paragraph.isEmpty()) prose(paragraph.join(u' '));
            paragraph.clear();
        };
        auto flushQuoted = [&] {
            if (!quoted.isEmpty()) {
                y_ += pt(3);
                verses(quoted, 0, kQuotedVerseSize);
            }
            quoted.clear();
        };
        for (const QString& raw : QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n')) {
            const QString line = raw.trimmed();
            if (line.isEmpty()) {
                flushParagraph();
                flushQuoted();
            } else if (splitHemistichs(raw)) {
                flushParagraph();
                quoted.push_back(raw);
            } else {
                flushQuoted();
                paragraph.push_back(line);
            }
        }
        flushParagraph();
        flushQuoted();
    }

    void finish() {
        if (onPage_) footer();
    }

private:
    QFont verseFont() const { return fontOf(family_, kVerseSize); }
    double contentWidth() const { return width_ - 2 * kSideMargin; }
    double top() const { return kTopMargin; }
    double bottom() const { return height_ - kBottomMargin; }

    void startPage() {
        if (onPage_) return;
        sink_.newPage();
        ++page_;
        onPage_ = true;
        y_ = top();
    }
    void breakPage() {
        footer();
        onPage_ = false;
        startPage();
    }
    void ensureRoom(double height) {
        startPage();
        if (y_ + height > bottom() && y_ > top()) breakPage();
    }
    void footer() {
        if (!numberPages_ || (titled_ && page_ == 1)) return;
        ShapedLine number(arabicNumber(page_), fontOf(family_, kFooterSize));
        draw(number, {width_ / 2 - number.width() / 2, height_ - kFooterBaseline - number.line().ascent()}, kInk, true);
    }

    void prose(const QString& text) {
        QTextLayout layout(text, fontOf(family_, kProseSize));
        QTextOption option(Qt::AlignRight);  // never justified: justifying Arabic stretches its joins
        option.setTextDirection(Qt::RightToLeft);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(contentWidth());
            line.setPosition({0, 0});
        }
        layout.endLayout();
        for (int i = 0; i < layout.lineCount(); ++i) {
            QTextLine line = layout.lineAt(i);
            const double advance = (line.ascent() + line.descent()) * 0.96;
            ensureRoom(advance);
            drawLine(layout, line, {kSideMargin, y_}, kInk, false);
            y_ += advance;
        }
        y_ += pt(5);
    }

    // How far the text under a line's outermost words reaches beyond them, left and right.
    struct Reach {
        std::optional<double> left, right;
    };

    // Draws `shaped` with the top of its line at `at.y()`: an aligned line as
    // aligned in its width from `at.x()`, a placed one with its left end there.
    void draw(ShapedLine& shaped, QPointF at, QColor colour, bool placed = false, Reach reach = {}) {
        if (shaped.line().isValid()) drawLine(shaped.layout(), shaped.line(), at, colour, placed, reach);
    }

    void drawLine(QTextLayout& layout, const QTextLine& line, QPointF at, QColor colour, bool placed,
                  Reach reach = {}) {
        // The glyphs sit where the line put them; a placed line is moved to its left end.
        const QPointF origin = at - QPointF(placed ? minimumX(line) : 0, 0);
        for (const QGlyphRun& run : line.glyphRuns()) sink_.drawGlyphs(run, origin, colour);
        // What the glyphs read as, word by word.
        struct Word {
            QString text;
            QRectF box;
            QRawFont font;
        };
        std::vector<Word> words;
        const QString& text = layout.text();
        const int end = line.textStart() + line.textLength();
        for (int start = line.textStart(); start < end;) {
            if (text[start].isSpace()) {
                ++start;
                continue;
            }
            int stop = start;
            while (stop < end && !text[stop].isSpace()) ++stop;
            double x0 = 0, x1 = 0;
            bool any = false;
            QRawFont font;
            // The word's ink: a mark's advance, where the font gives it one, would reach over the space.
            for (const QGlyphRun& run : line.glyphRuns(start, stop - start)) {
                const QList<QPointF> positions = run.positions();
                const QList<quint32> glyphs = run.glyphIndexes();
                for (qsizetype g = 0; g < positions.size() && g < glyphs.size(); ++g) {
                    const QRectF ink = run.rawFont().boundingRect(glyphs[g]).translated(positions[g]);
                    if (ink.isEmpty()) continue;
                    x0 = any ? std::min(x0, ink.left()) : ink.left();
                    x1 = any ? std::max(x1, ink.right()) : ink.right();
                    any = true;
                }
                if (!font.isValid()) font = run.rawFont();
            }
            if (any && font.isValid())
                words.push_back({text.mid(start, stop - start),
                                 QRectF(origin.x() + x0, origin.y() + line.y(), x1 - x0, line.height()), font});
            start = stop;
        }
        if (words.empty()) return;
        auto byLeft = [](const Word& a, const Word& b) { return a.box.left() < b.box.left(); };
        if (reach.left) {
            QRectF& box = std::min_element(words.begin(), words.end(), byLeft)->box;
            box.setLeft(std::min(box.left(), *reach.left));
        }
        if (reach.right) {
            QRectF& box = std::max_element(words.begin(), words.end(), byLeft)->box;
            box.setRight(std::max(box.right(), *reach.right));
        }
        for (const Word& w : words) sink_.markText(w.text, w.box, origin.y() + line.y() + line.ascent(), w.font);
    }

    static double minimumX(const QTextLine& line) {
        double least = 1e18;
        for (const QGlyphRun& run : line.glyphRuns())
            for (const QPointF& p : run.positions()) least = std::min(least, p.x());
        return least == 1e18 ? 0 : least;
    }

    PageSink& sink_;
    double width_, height_;
    QString family_;
    bool numberPages_;
    bool onPage_ = false, titled_ = false;
    int page_ = 0;
    double y_ = 0;
};

}  // namespace

std::optional<std::pair<QString, QString>> splitHemistichs(const QString& line) {
    const auto run =
        widestInnerBlankRun({reinterpret_cast<const char16_t*>(line.utf16()), static_cast<std::size_t>(line.size())});
    if (!run) return std::nullopt;
    return std::pair{line.left(static_cast<qsizetype>(run->begin)).trimmed(),
                     line.mid(static_cast<qsizetype>(run->end)).trimmed()};
}

void layOutChapter(const PrintedChapter& chapter, const QString& fontFamily, QSizeF pageSize, PageSink& sink) {
    Typesetter t(sink, pageSize, fontFamily, true);
    t.heading(chapter.caption, kHeadingSize, 0);
    if (!chapter.verses.isEmpty()) t.verses(chapter.verses, chapter.firstVerse, kVerseSize);
    if (!chapter.commentary.trimmed().isEmpty()) {
        if (!chapter.commentaryCaption.isEmpty()) t.heading(chapter.commentaryCaption, kSubheadingSize, pt(10));
        t.commentary(chapter.commentary);
    }
    t.finish();
}

void layOutPoem(const PrintedBook& book, QSizeF pageSize, PageSink& sink) {
    Typesetter t(sink, pageSize, book.fontFamily, true);
    // Under the title, the book's own word for its verses.
    t.titlePage(book.title, book.chapters.empty() ? QString() : book.chapters.front().versesCaption);
    for (const PrintedChapter& chapter : book.chapters) {
        if (chapter.verses.isEmpty()) continue;
        t.heading(chapter.caption, kHeadingSize, pt(14));
        t.verses(chapter.verses, chapter.firstVerse, kVerseSize);
    }
    t.finish();
}

}  // namespace kestrava::printing

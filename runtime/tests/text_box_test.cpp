// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The text box as a reader sees it: right-to-left lines that stay flush with
// the pane's right margin however far the reader has scrolled.

#include "runtime/text_box_control.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

namespace kestrava::runtime {
namespace {

// The rightmost and leftmost columns of ink in the viewport's top `rows` rows.
std::pair<int, int> inkSpan(QWidget* viewport, const QColor& background, int rows) {
    // left starts at the image width and right at -1, so a viewport with no ink returns {width,
    // -1}, and callers test right >= 0.
    const QImage image = viewport->grab().toImage();
    int left = image.width(), right = -1;
    for (int y = 0; y < std::min(rows, image.height()); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != background) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

class RightToLeftPane : public ::testing::Test {
protected:
    void SetUp() override {
        pane_ = std::make_unique<TextBoxControl>(nullptr, ControlIdentity{});
        pane_->setMultiLine(true);
        pane_->setScrollBars(3);
        pane_->setLocked(true);
        // Locked, multi-line and right-to-left, like the chapter window's reading panes.
        pane_->setRightToLeft(true);
        pane_->setBackColour(Qt::white);
        pane_->setForeColour(Qt::black);
        QFont font(QStringLiteral("Noto Naskh Arabic"));
        font.setPixelSize(19);
        pane_->setFont(font);
        // The same 553 × 193 size the chapter window gives its text panes.
        pane_->resize(553, 193);
    }

    void showWith(const QString& text) {
        pane_->setPlainText(text);
        pane_->show();
        // The grabs below need a shown, exposed widget; without this wait they could read an
        // unpainted viewport.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pane_.get()));
    }

    int lineHeight() const { return QFontMetrics(pane_->font()).height(); }

    std::unique_ptr<TextBoxControl> pane_;
};

// Short lines first; a line far wider than the pane lies beyond the first
// screen, where lazy layout meets it only when the reader scrolls down.
QString shortLinesThenAWideOne() {
    QStringList lines;
    // Thirty short lines make the wide line block 30, the block the horizontal-bar test looks up
    // with findBlockByNumber(30).
    for (int i = 0; i < 30; ++i) lines << QStringLiteral("قال الناظم في الباب");
    lines << QStringLiteral("وهذا سطر طويل جدا يمتد أبعد من عرض الجزء المرئي ").repeated(3);
    lines << QStringLiteral("آخر سطر");
    return lines.join('\n');
}

TEST_F(RightToLeftPane, FirstVisibleLineStaysFlushRightAfterScrollingToTheEndAndBack) {
    showWith(shortLinesThenAWideOne());
    QWidget* viewport = pane_->viewport();
    // The band covers the first line plus 4 rows, so only the first visible line's ink is
    // measured.
    const int band = lineHeight() + 4;
    const auto opening = inkSpan(viewport, Qt::white, band);
    ASSERT_GE(opening.second, 0) << "no ink in the first line";
    // The first line's right end must lie within 12 pixels of the viewport's right edge.
    EXPECT_GE(opening.second, viewport->width() - 12) << "the first line's start is not at the right margin";

    // Scrolling to the bottom and back forces the wide line to be laid out, so the second
    // measurement shows whether that layout shifted the lines already on screen.
    pane_->verticalScrollBar()->setValue(pane_->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    pane_->verticalScrollBar()->setValue(0);
    QCoreApplication::processEvents();

    const auto after = inkSpan(viewport, Qt::white, band);
    EXPECT_EQ(after, opening) << "the first line moved sideways: ink " << opening.first << "-" << opening.second
                              << " on opening, " << after.first << "-" << after.second << " after scrolling";
}

TEST_F(RightToLeftPane, TheWideLineIsReachedWithTheHorizontalBar) {
    showWith(shortLinesThenAWideOne());
    QScrollBar* bar = pane_->horizontalScrollBar();
    // A range above zero before any scrolling shows the width of the wide line is already known
    // when the pane opens.
    ASSERT_GT(bar->maximum(), 0) << "the scroll range does not cover the wide line from the start";
    EXPECT_EQ(bar->value(), bar->minimum());

    // At the bar's end the wide line's far (left) end is at the pane's left margin.
    pane_->verticalScrollBar()->setValue(pane_->verticalScrollBar()->maximum());
    bar->setValue(bar->maximum());
    QCoreApplication::processEvents();
    // Block 30 is the wide line; in right-to-left text its end of block is its leftmost point.
    QTextCursor end(pane_->document()->findBlockByNumber(30));
    end.movePosition(QTextCursor::EndOfBlock);
    // At the bar's maximum, that end must lie within 2 pixels of the document margin.
    EXPECT_NEAR(pane_->cursorRect(end).left(), pane_->document()->documentMargin(), 2);
}

TEST_F(RightToLeftPane, AVerseWiderThanThePaneBreaksOnlyBetweenItsHalvesAndCopiesAsStored) {
    // Twelve spaces make the gap between the halves the widest gap in the line, the one
    // AtWidestGap breaks at.
    const QString verse = QStringLiteral("الشطر الأول من البيت الطويل") + QString(12, u' ') +
                          QStringLiteral("الشطر الثاني من البيت الطويل");
    const QString text = verse + QStringLiteral("\nقصير\tقصير");
    pane_->setLineBreaking(LineBreaking::AtWidestGap);
    pane_->resize(300, 193);
    showWith(text);
    const QTextBlock first = pane_->document()->begin();
    // In the 300-pixel pane the verse takes two lines, and the second line starts exactly where
    // the second half starts.
    ASSERT_EQ(first.layout()->lineCount(), 2);
    EXPECT_EQ(first.layout()->lineAt(1).textStart(), verse.indexOf(QStringLiteral("الشطر الثاني")));
    EXPECT_EQ(first.next().layout()->lineCount(), 1);
    // Once the verse is broken, no line is wider than the pane, so the horizontal bar has no
    // range.
    EXPECT_EQ(pane_->horizontalScrollBar()->maximum(), 0);
    // Breaking the line for display inserts nothing into the stored text, so both stored and
    // copied text equal the input.
    EXPECT_EQ(pane_->storedText(), text);
    pane_->selectAll();
    pane_->copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text) << "copied as stored, not as broken for the view";

    // At 900 pixels the verse fits again, so it goes back to one line and the plain text is
    // unchanged.
    pane_->resize(900, 193);
    QCoreApplication::processEvents();
    EXPECT_EQ(pane_->document()->begin().layout()->lineCount(), 1) << "whole again where it fits";
    EXPECT_EQ(pane_->toPlainText(), text);
}

}  // namespace
}  // namespace kestrava::runtime

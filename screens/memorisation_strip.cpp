// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/memorisation_strip.h"

#include <QHBoxLayout>

#include "runtime/fonts.h"

namespace kestrava::screens {

namespace {

// Makes one label as a child of the strip and names it. It shows plain text, so a part's text is
// never read as rich text. The constructor's layout places it in the row.
QLabel* part(QWidget* strip, const char* name) {
    auto* label = new QLabel(strip);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The screen reader hears the tooltip when there is one and the text otherwise. An empty text
// hides the label, so it takes no room in the row and both widthNeeded() and text() skip it.
void fill(QLabel* label, const QString& text, const QString& tip) {
    label->setText(text);
    label->setToolTip(tip);
    label->setAccessibleName(tip.isEmpty() ? text : tip);
    label->setVisible(!text.isEmpty());
}

}  // namespace

// Right to left, the row fills from the right edge, so state_ stands rightmost and the loop's
// order is the reading order. The stretch after the labels takes the spare width, so the labels
// keep their own widths.
MemorisationStrip::MemorisationStrip(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("memorisationStrip"));
    setLayoutDirection(Qt::RightToLeft);
    QFont small = runtime::defaultCaptionFont();
    small.setPixelSize(11);
    setFont(small);
    state_ = part(this, "playingState");
    verse_ = part(this, "verseCount");
    repeat_ = part(this, "repeatCount");
    pause_ = part(this, "pauseLength");
    speed_ = part(this, "speed");
    hiding_ = part(this, "hiding");
    failure_ = part(this, "failure");
    // The failure stays on one line; lay() cuts it to fit the strip.
    failure_->setWordWrap(false);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 0, 2, 0);
    row->setSpacing(4);
    for (QLabel* l : {state_, verse_, repeat_, pause_, speed_, hiding_, failure_}) row->addWidget(l);
    row->addStretch(1);
}

// The parts are kept so that lay() can run again on every resize, where the hiding part may switch
// between its words and its sign.
void MemorisationStrip::showParts(const Parts& p) {
    parts_ = p;
    lay();
}

// The base handles the event first, so width() already gives the new width when lay() measures
// against it.
void MemorisationStrip::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    lay();
}

// Every label is filled before anything is measured. The hiding words are put in first, so
// widthNeeded() measures the row with them. For a 300-wide strip whose labels need 320, the sign
// replaces the words. When there is a failure, the five middle labels get empty text and hide,
// leaving only the state and the failure.
void MemorisationStrip::lay() {
    const Parts& p = parts_;
    fill(state_, p.state, p.stateTip);
    const bool failed = !p.failure.isEmpty();
    fill(verse_, failed ? QString() : p.verse, p.verseTip);
    fill(repeat_, failed ? QString() : p.repeat, p.repeatTip);
    fill(pause_, failed ? QString() : p.pause, p.pauseTip);
    fill(speed_, failed ? QString() : p.speed, p.speedTip);
    fill(hiding_, failed ? QString() : p.hiding, p.hidingTip);
    // With no hidingMark, the words stay however wide the row gets.
    if (!failed && !p.hidingMark.isEmpty() && widthNeeded() > width()) fill(hiding_, p.hidingMark, p.hidingTip);
    // One line, cut to the strip; the whole sentence in the tooltip.
    failure_->setText(failure_->fontMetrics().elidedText(p.failure, Qt::ElideRight, std::max(40, width() - 30)));
    // The tooltip and the spoken name carry the whole sentence, even when the shown text is cut
    // with an ellipsis.
    failure_->setToolTip(p.failure);
    failure_->setAccessibleName(p.failure);
    failure_->setVisible(failed);
    // The strip's own name is rebuilt after each fill, so it always matches the parts now shown.
    setAccessibleName(text());
}

// Sums the widths the shown labels ask for, plus the margins and one spacing between each pair of
// neighbours. The failure label is left out, since it never stands beside the other parts. With
// margins of 2 and 2, three labels of 50, 60 and 70, and spacing 4, the result is 4 + 180 + 8 =
// 192.
int MemorisationStrip::widthNeeded() const {
    const QMargins margins = layout()->contentsMargins();
    int needed = margins.left() + margins.right(), shown = 0;
    for (const QLabel* l : {state_, verse_, repeat_, pause_, speed_, hiding_}) {
        // A label emptied by fill() is hidden and takes no room in the row.
        if (l->isHidden()) continue;
        needed += l->sizeHint().width();
        ++shown;
    }
    return needed + std::max(0, shown - 1) * layout()->spacing();
}

// The separator is the one in the literal below. Parts that are hidden or have no name are left
// out, so a failure reads as the state and the reason.
QString MemorisationStrip::text() const {
    QStringList said;
    for (const QLabel* l : {state_, verse_, repeat_, pause_, speed_, hiding_, failure_})
        if (!l->isHidden() && !l->accessibleName().isEmpty()) said << l->accessibleName();
    return said.join(QStringLiteral("، "));
}

}  // namespace kestrava::screens

// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/find_bar.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "runtime/fonts.h"

namespace kestrava::screens {

namespace {

// With tab focus only, clicking a button leaves the keyboard focus in the field.
QToolButton* toolButton(QWidget* parent, const QString& name, const QString& tip) {
    auto* b = new QToolButton(parent);
    b->setAccessibleName(name);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::TabFocus);
    b->setFixedSize(20, 20);
    return b;
}

}  // namespace

FindBar::FindBar(QWidget* window, Actions actions) : QWidget(window), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("findBar"));
    // With right-to-left direction the row runs from the right: the field sits at the right edge
    // and the close button at the left.
    setLayoutDirection(Qt::RightToLeft);
    setFont(runtime::defaultCaptionFont());

    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("findField"));
    field_->setAccessibleName(QCoreApplication::translate("FindBar", "Chapter search"));
    field_->setPlaceholderText(QCoreApplication::translate("FindBar", "Find in the chapter"));
    // The bar filters the field's key presses to turn Enter into stepping.
    field_->installEventFilter(this);

    count_ = new QLabel(this);
    count_->setAlignment(Qt::AlignCenter);
    // The minimum width is the width of the count text with two-digit numbers filled in, so the
    // row does not shift while the count fits that width.
    count_->setMinimumWidth(count_->fontMetrics().horizontalAdvance(
        QCoreApplication::translate("FindBar", "%1 of %2").arg(88).arg(88)));

    previous_ = toolButton(this, QCoreApplication::translate("FindBar", "Previous match"),
                           QCoreApplication::translate("FindBar", "Previous match (Shift+F3)"));
    previous_->setArrowType(Qt::UpArrow);
    next_ = toolButton(this, QCoreApplication::translate("FindBar", "Next match"),
                       QCoreApplication::translate("FindBar", "Next match (F3)"));
    next_->setArrowType(Qt::DownArrow);
    close_ = toolButton(this, QCoreApplication::translate("FindBar", "Close find"),
                        QCoreApplication::translate("FindBar", "Close find (Esc)"));
    close_->setText(QStringLiteral("\u00D7"));
    QFont larger = close_->font();
    larger.setPixelSize(15);
    close_->setFont(larger);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    // The field takes all spare width (stretch 1), and the other widgets keep their size hints.
    row->addWidget(field_, 1);
    row->addWidget(count_);
    row->addWidget(previous_);
    row->addWidget(next_);
    row->addWidget(close_);

    // textChanged fires on programmatic changes as well as on typing, so setting the field's text
    // also runs a search.
    connect(field_, &QLineEdit::textChanged, this, [this](const QString& q) { actions_.queryChanged(q); });
    connect(previous_, &QToolButton::clicked, this, [this] { actions_.step(-1); });
    connect(next_, &QToolButton::clicked, this, [this] { actions_.step(+1); });
    connect(close_, &QToolButton::clicked, this, [this] { actions_.close(); });
    // The bar starts hidden; the finder shows it.
    hide();
}

QString FindBar::countText() const { return count_->text(); }

void FindBar::showCount(int current, int total) {
    // A query of only spaces counts as none and clears the count. Otherwise `current` is shown
    // counting from 1, so current 2 of total 12 reads "3 of 12" in the translated form.
    if (field_->text().trimmed().isEmpty()) count_->clear();
    else if (total == 0) count_->setText(QCoreApplication::translate("FindBar", "No matches"));
    else count_->setText(QCoreApplication::translate("FindBar", "%1 of %2").arg(current + 1).arg(total));
    // The label's accessible name follows its text, so a screen reader gets the new count.
    count_->setAccessibleName(count_->text());
}

bool FindBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Both Return and keypad Enter step, backwards with Shift held. The event is consumed, so
        // the field never sees it.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            actions_.step(key->modifiers() & Qt::ShiftModifier ? -1 : +1);
            return true;
        }
    }
    // All other events are handled as usual.
    return QWidget::eventFilter(watched, event);
}

}  // namespace kestrava::screens

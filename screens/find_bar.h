// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The find bar of a chapter window: a field for the words, which match is
// shown among how many ("3 من 12"), previous and next, and a close button.
// Enter in the field shows the next match, Shift+Enter the previous one.

#include <functional>

#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

namespace kestrava::screens {

class FindBar : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(const QString&)> queryChanged;
        std::function<void(int direction)> step;  // +1 next, -1 previous
        std::function<void()> close;
    };

    FindBar(QWidget* window, Actions actions);

    QLineEdit* field() const { return field_; }
    QToolButton* previousButton() const { return previous_; }
    QToolButton* nextButton() const { return next_; }
    QToolButton* closeButton() const { return close_; }
    QString countText() const;

    // `current` counts from 0; with no matches the bar says so, with no query it says nothing.
    void showCount(int current, int total);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Actions actions_;
    QLineEdit* field_;
    QLabel* count_;
    QToolButton* previous_;
    QToolButton* next_;
    QToolButton* close_;
};

}  // namespace kestrava::screens

// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The slim strip of a chapter window that says how listening stands: playing,
// paused or stopped; which verse of how many; which repetition of how many;
// the pause to recite back; the speed; what is hidden for memorising; and,
// when the recording cannot be heard, why. Right to left, each part with a
// tooltip naming its key. It shows no control of its own: the keys and the
// pane's context menu act.

#include <QLabel>
#include <QResizeEvent>
#include <QWidget>

namespace kestrava::screens {

class MemorisationStrip : public QWidget {
    Q_OBJECT
public:
    struct Parts {
        QString state, stateTip;
        QString verse, verseTip;
        QString repeat, repeatTip;
        QString pause, pauseTip;
        QString speed, speedTip;
        QString hiding, hidingTip;
        QString hidingMark;  // what is hidden in one sign, where the words leave no room
        QString failure;     // instead of the rest, when it cannot play
    };

    explicit MemorisationStrip(QWidget* window);
    void showParts(const Parts& parts);
    // What the strip says, part after part, as a screen reader hears it.
    QString text() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Fills the labels from parts_, the hiding in its sign when the words
    // would not fit the strip's width.
    void lay();
    int widthNeeded() const;

    Parts parts_;
    QLabel* state_;
    QLabel* verse_;
    QLabel* repeat_;
    QLabel* pause_;
    QLabel* speed_;
    QLabel* hiding_;
    QLabel* failure_;
};

}  // namespace kestrava::screens

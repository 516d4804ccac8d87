// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Beyond the stored design, a chapter window grows: it can be resized and
// maximised from its stored size, which stays its smallest. The stored layout
// is the layout at the stored size. As the window grows, the frames that
// hold the panes take the growth: all of the widening, and the heightening
// in equal parts, top to bottom; their panes grow with them. What lies below
// those frames moves down with the bottom edge, and what lies in the right
// half moves with the right edge. Controls placed outside the window stay
// where they are.

#include <span>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include "media/verse_timings.h"
#include "runtime/window_instance.h"

namespace kestrava::screens {

class ChapterLayout : public QObject {
    Q_OBJECT
public:
    // Lets the window just built grow; a child of the window.
    static void attach(runtime::FormWindow& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Placed {
        QPointer<QWidget> widget;
        QRect stored;
        int growthShare = -1;  // which of the growing frames, top to bottom; -1 for none
        bool growsWithParent = false;  // a pane in a growing frame
        bool movesDown = false;
        bool movesRight = false;
    };

    ChapterLayout(runtime::FormWindow& window);
    void place(QSize size);

    runtime::FormWindow& window_;
    QSize stored_;
    int growingFrames_ = 0;
    std::vector<Placed> placed_;
};

// The chapter windows' extension: the window just built grows, and its
// core-text pane (the one that `chapters` names for its class) breaks a verse
// only between its two halves, when the verse is wider than the pane.
void letChapterGrow(runtime::WindowInstance& me, std::span<const media::ChapterTimings> chapters);

}  // namespace kestrava::screens

// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/chapter_layout.h"

#include <algorithm>

#include <QEvent>

#include "runtime/form_window.h"
#include "runtime/frame_control.h"
#include "runtime/text_box_control.h"

namespace kestrava::screens {

namespace {

// True when the frame directly holds at least one text-box pane; a frame whose panes sit deeper
// inside it does not count and so does not grow.
bool holdsPane(const QWidget* frame) {
    return !frame->findChildren<runtime::TextBoxControl*>(Qt::FindDirectChildrenOnly).isEmpty();
}

// The part of `total` that growing frame `index` of `count` takes, and how far
// the frames above it move it down.
int shareOf(int total, int index, int count) { return total * (index + 1) / count - total * index / count; }
// Integer division hands out the remainder so the shares add up to `total`: 10 pixels over 3
// frames gives shares 3, 3 and 4, and offsets 0, 3 and 6.
int offsetOf(int total, int index, int count) { return total * index / count; }

}  // namespace

// The layout's parent is the window, so the window owns it and deletes it.
void ChapterLayout::attach(runtime::FormWindow& window) { new ChapterLayout(window); }

ChapterLayout::ChapterLayout(runtime::FormWindow& window) : QObject(&window), window_(window), stored_(window.size()) {
    setObjectName(QStringLiteral("chapterLayout"));
    const QRect inside(QPoint(0, 0), stored_);
    std::vector<QWidget*> frames;
    // Only direct children that are frames, hold a pane and lie at least partly inside the window
    // take growth; sorting them by top edge gives each frame its share by position.
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (qobject_cast<runtime::FrameControl*>(child) && holdsPane(child) && inside.intersects(child->geometry()))
            frames.push_back(child);
    std::sort(frames.begin(), frames.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    growingFrames_ = static_cast<int>(frames.size());
    // With no growing frame nothing is recorded, the filter is not installed, and the window keeps
    // its size limits and flags.
    if (frames.empty()) return;
    const int framesBottom = frames.back()->geometry().bottom();

    // Every direct child inside the window is recorded with its stored rectangle. A frame's panes
    // are recorded with the frame's share and flagged to grow with it, because their geometry is
    // relative to the frame.
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!inside.intersects(child->geometry())) continue;
        Placed p{child, child->geometry()};
        const auto frame = std::find(frames.begin(), frames.end(), child);
        if (frame != frames.end()) {
            p.growthShare = static_cast<int>(frame - frames.begin());
            for (auto* pane : child->findChildren<runtime::TextBoxControl*>(Qt::FindDirectChildrenOnly))
                placed_.push_back({pane, pane->geometry(), p.growthShare, true});
        } else {
            // QRect::bottom is the last row, so a control whose top is at or below the row just
            // above the lowest-sorted frame's bottom row moves down with the bottom edge. Its
            // centre decides whether it moves with the right edge.
            p.movesDown = p.stored.top() >= framesBottom - 1;
            p.movesRight = p.stored.center().x() > stored_.width() / 2;
        }
        placed_.push_back(p);
    }
    // The stored size becomes the minimum and the maximum is lifted, so a resize never shrinks
    // anything below the stored layout.
    window.setMinimumSize(stored_);
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // A dialog with a maximise button and a frame to pull at.
    window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    window.installEventFilter(this);
}

bool ChapterLayout::eventFilter(QObject* watched, QEvent* event) {
    // Returning false lets the resize go on to the window; the layout only repositions children
    // after it.
    if (watched == &window_ && event->type() == QEvent::Resize) place(window_.size());
    return false;
}

void ChapterLayout::place(QSize size) {
    // The growth is clamped at zero, so a size below the stored one puts everything back at its
    // stored place.
    const int wider = std::max(0, size.width() - stored_.width());
    const int taller = std::max(0, size.height() - stored_.height());
    for (const Placed& p : placed_) {
        if (!p.widget) continue;
        QRect r = p.stored;
        if (p.growthShare >= 0) {
            const int share = shareOf(taller, p.growthShare, growingFrames_);
            // A frame moves down by the growth of the frames above it, while its panes stay put
            // because they sit in frame coordinates. With 10 pixels more height and 3 frames, the
            // third frame moves down 6 and grows 4.
            if (!p.growsWithParent) r.translate(0, offsetOf(taller, p.growthShare, growingFrames_));
            r.setSize(r.size() + QSize(wider, share));
        } else {
            r.translate(p.movesRight ? wider : 0, p.movesDown ? taller : 0);
        }
        // Only geometry that changed is set, so unchanged controls get no resize or move events.
        if (p.widget->geometry() != r) p.widget->setGeometry(r);
    }
}

void letChapterGrow(runtime::WindowInstance& me, std::span<const media::ChapterTimings> chapters) {
    runtime::FormWindow* window = me.window();
    if (!window) return;
    ChapterLayout::attach(*window);
    for (const media::ChapterTimings& chapter : chapters) {
        if (chapter.window != me.windowClass().name) continue;
        // The pane name is read as Latin-1 and searched for by object name among all the window's
        // descendants; a missing pane is skipped.
        const QString name = QString::fromLatin1(chapter.pane.data(), static_cast<qsizetype>(chapter.pane.size()));
        if (auto* verses = window->findChild<runtime::TextBoxControl*>(name))
            verses->setLineBreaking(runtime::LineBreaking::AtWidestGap);
    }
}

}  // namespace kestrava::screens

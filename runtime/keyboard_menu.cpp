// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/keyboard_menu.h"

#include <cstdlib>
#include <limits>
#include <vector>

#include <QKeyEvent>

#include "runtime/form_window.h"
#include "runtime/label_control.h"

namespace kestrava::runtime {

namespace {

// The reachable label nearest to `from` in the direction of an arrow key:
// first among those that share its column (up, down) or row (left, right),
// else among all that lie that way.
LabelControl* neighbour(const LabelControl& from, const std::vector<LabelControl*>& labels, int key) {
    // `a` is the focused label's rectangle; ahead compares centres strictly, so a label whose
    // centre is level with `from` is never ahead, and the default case stands for Key_Right.
    const QRect a = from.geometry();
    auto ahead = [&](const QRect& b) {
        switch (key) {
            case Qt::Key_Up: return b.center().y() < a.center().y();
            case Qt::Key_Down: return b.center().y() > a.center().y();
            case Qt::Key_Left: return b.center().x() < a.center().x();
            default: return b.center().x() > a.center().x();
        }
    };
    const bool vertical = key == Qt::Key_Up || key == Qt::Key_Down;
    // For up and down, the horizontal spans must overlap; for left and right, the vertical spans.
    auto inLine = [&](const QRect& b) {
        return vertical ? (b.left() < a.right() && a.left() < b.right()) : (b.top() < a.bottom() && a.top() < b.bottom());
    };
    // First pass considers only labels in line, second pass all labels ahead; the first pass that
    // finds one wins.
    for (const bool lineOnly : {true, false}) {
        LabelControl* best = nullptr;
        int bestDistance = std::numeric_limits<int>::max();
        for (LabelControl* label : labels) {
            const QRect b = label->geometry();
            if (label == &from || !ahead(b) || (lineOnly && !inLine(b))) continue;
            const QPoint d = b.center() - a.center();
            const int along = vertical ? std::abs(d.y()) : std::abs(d.x());
            const int across = vertical ? std::abs(d.x()) : std::abs(d.y());
            // Sideways distance counts double: from centre (100,100) with Down, a label at
            // (100,180) scores 80 while one at (130,130) scores 30+60=90. On equal scores the
            // earlier label in the list stays.
            const int distance = along + 2 * across;
            if (distance < bestDistance) {
                best = label;
                bestDistance = distance;
            }
        }
        if (best) return best;
    }
    return nullptr;
}

class KeyboardMenu : public QObject {
public:
    KeyboardMenu(std::vector<LabelControl*> labels, QObject* parent) : QObject(parent), labels_(std::move(labels)) {
        for (LabelControl* label : labels_) label->installEventFilter(this);
    }

protected:
    // The filter is installed only on the labels, so `watched` is always one of them.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* label = static_cast<LabelControl*>(watched);
        switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Space: label->click(); return true;
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_Left:
            case Qt::Key_Right:
                if (LabelControl* next = neighbour(*label, labels_, static_cast<QKeyEvent*>(event)->key()))
                    next->setFocus(Qt::TabFocusReason);
                // The arrow is taken even when no label lies that way, so it goes no further.
                return true;
            default: return false;
        }
    }

private:
    std::vector<LabelControl*> labels_;
};

}  // namespace

// With an empty list no label is changed and no filter object is made.
void enableKeyboardMenu(FormWindow& window, const WindowClass& windowClass) {
    if (windowClass.keyboardMenu.empty()) return;
    std::vector<LabelControl*> labels;
    // The outer loop keeps the class's listed order for Tab; every label with a listed id is
    // taken, not just the first, ids of other kinds of control are skipped, and a repeated id adds
    // its labels again.
    for (std::uint8_t id : windowClass.keyboardMenu)
        for (const auto& [controlId, control] : window.controls())
            if (auto* label = qobject_cast<LabelControl*>(control); label && controlId == id) labels.push_back(label);
    for (LabelControl* label : labels) label->setKeyboardReachable(true);
    // Chains each label to the next, so Tab follows the list from first to last.
    for (std::size_t i = 1; i < labels.size(); ++i) QWidget::setTabOrder(labels[i - 1], labels[i]);
    // Owned by the window as its parent and destroyed with it.
    new KeyboardMenu(labels, &window);
}

}  // namespace kestrava::runtime

// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/accessibility.h"

#include <algorithm>
#include <vector>

#include <QCoreApplication>
#include <QAccessible>
#include <QAccessibleWidget>

#include "runtime/audio/listening_player.h"
#include "runtime/form_window.h"
#include "runtime/frame_control.h"
#include "runtime/label_control.h"
#include "runtime/ole_container.h"
#include "runtime/text_box_control.h"
#include "runtime/text_pane_accessible.h"

namespace kestrava::runtime {

namespace {

// Where the control keeps what it does, for the times it has nothing more
// pressing to describe (the listening control says why it cannot play).
constexpr char kUsageProperty[] = "accessibleUsage";

// A control that lies wholly outside its window's client area: no reader
// can see it, so a screen reader is not told of it either.
bool outOfSight(const QWidget* control) {
    const QWidget* window = control->window();
    return !QRect(control->mapTo(window, QPoint(0, 0)), control->size()).intersects(window->rect());
}

// A label says nothing when no name was given to it: the stored labels hold
// no caption, and one without a name is at most a click area beneath others.
bool saysNothing(const QWidget* control) {
    return qobject_cast<const LabelControl*>(control) && control->accessibleName().isEmpty();
}

// The window's direct children as a screen reader goes through them: those
// that Tab reaches (or that hold what it reaches) in the order Tab goes, then
// the others in their tab index order, then any left; all but those out of
// sight and those that say nothing.
std::vector<QWidget*> readingOrder(const FormWindow& window) {
    std::vector<QWidget*> children;
    for (QObject* o : window.children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow() && !outOfSight(w) && !saysNothing(w))
            children.push_back(w);
    std::vector<QWidget*> ordered;
    auto take = [&](QWidget* w) {
        while (w && w->parentWidget() != &window) w = w->parentWidget();
        if (w && std::find(children.begin(), children.end(), w) != children.end() &&
            std::find(ordered.begin(), ordered.end(), w) == ordered.end())
            ordered.push_back(w);
    };
    // Tab's round starts where the window's focus starts when it is shown.
    if (QWidget* first = window.firstTabStop()) {
        QWidget* w = first;
        do {
            if (w->focusPolicy() & Qt::TabFocus) take(w);
            w = w->nextInFocusChain();
        } while (w && w != first);
    }
    for (QWidget* w : window.tabOrder()) take(w);
    for (QWidget* w : children) take(w);
    return ordered;
}

// A window: a frame, or a dialog while it is shown modally, named by its
// caption, its controls in reading order.
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(FormWindow* window) : QAccessibleWidget(window, QAccessible::Window) {}

    QAccessible::Role role() const override {
        return widget()->windowModality() == Qt::NonModal ? QAccessible::Window : QAccessible::Dialog;
    }
    int childCount() const override { return static_cast<int>(children().size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<QWidget*> all = children();
        if (index < 0 || index >= static_cast<int>(all.size())) return nullptr;
        return QAccessible::queryAccessibleInterface(all[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        const std::vector<QWidget*> all = children();
        const auto at = std::find(all.begin(), all.end(), child->object());
        return at == all.end() ? -1 : static_cast<int>(at - all.begin());
    }

private:
    std::vector<QWidget*> children() const { return readingOrder(*static_cast<FormWindow*>(widget())); }
};

// A frame: a group named by its caption.
class FrameAccessible : public QAccessibleWidget {
public:
    explicit FrameAccessible(FrameControl* frame) : QAccessibleWidget(frame, QAccessible::Grouping) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<FrameControl*>(widget())->caption();
        return QAccessibleWidget::text(t);
    }
};

// A label that stands for a button: pressing it clicks it.
class HotspotAccessible : public QAccessibleWidget {
public:
    explicit HotspotAccessible(LabelControl* label) : QAccessibleWidget(label, QAccessible::Button) {}

    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction()) static_cast<LabelControl*>(widget())->click();
        else QAccessibleWidget::doAction(action);
    }
};

// The listening control: a button that plays, with the player's state.
class ListeningAccessible : public QAccessibleWidget {
public:
    explicit ListeningAccessible(OleContainer* control) : QAccessibleWidget(control, QAccessible::Button) {}

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (const audio::ListeningPlayer* player = container()->player()) {
            s.pressed = player->state() == audio::ListeningPlayer::State::Playing;
            s.disabled = player->state() == audio::ListeningPlayer::State::NotPlayable;
        }
        return s;
    }
    // Why it cannot play, when it cannot; else how it is used.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty())
            return widget()->property(kUsageProperty).toString();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction()) emit container()->activated();
        else QAccessibleWidget::doAction(action);
    }

private:
    OleContainer* container() const { return static_cast<OleContainer*>(widget()); }
};

QAccessibleInterface* describe(const QString& className, QObject* object) {
    if (QAccessibleInterface* pane = describeTextPane(className, object)) return pane;
    if (className == QLatin1String("kestrava::runtime::FormWindow")) {
        return new WindowAccessible(static_cast<FormWindow*>(object));
    } else if (className == QLatin1String("kestrava::runtime::FrameControl")) {
        return new FrameAccessible(static_cast<FrameControl*>(object));
    } else if (className == QLatin1String("kestrava::runtime::LabelControl")) {
        auto* label = static_cast<LabelControl*>(object);
        if (!label->accessibleName().isEmpty()) return new HotspotAccessible(label);
    } else if (className == QLatin1String("kestrava::runtime::OleContainer")) {
        return new ListeningAccessible(static_cast<OleContainer*>(object));
    }
    return nullptr;
}

// A name or description of the class table, in the reader's language.
QString translatedName(std::string_view source) {
    return QCoreApplication::translate(kAccessibleNameContext, std::string(source).c_str());
}

}  // namespace

void installAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(describe);
        return true;
    }();
    (void)installed;
}

void nameControls(FormWindow& window, const WindowClass& windowClass) {
    for (const auto& [id, control] : window.controls()) {
        const ControlEntry* entry = windowClass.entryForId(id);
        if (!entry || entry->accessibleName.empty()) continue;
        const AccessibleName& name = entry->accessibleName;
        if (!name.text.empty()) control->setAccessibleName(translatedName(name.text));
        if (!name.description.empty()) {
            const QString usage = translatedName(name.description);
            control->setProperty(kUsageProperty, usage);
            if (control->accessibleDescription().isEmpty()) control->setAccessibleDescription(usage);
        }
    }
    for (TextBoxControl* pane : window.findChildren<TextBoxControl*>())
        if (const auto* frame = qobject_cast<FrameControl*>(pane->parentWidget());
            frame && pane->accessibleName().isEmpty() && !frame->caption().isEmpty())
            pane->setAccessibleName(frame->caption());
    // A change of the listening control's state is news to a screen reader.
    for (OleContainer* listening : window.findChildren<OleContainer*>())
        if (audio::ListeningPlayer* player = listening->player())
            QObject::connect(player, &audio::ListeningPlayer::stateChanged, listening, [listening] {
                QAccessible::State changed;
                changed.pressed = true;
                changed.disabled = true;
                QAccessibleStateChangeEvent event(listening, changed);
                QAccessible::updateAccessibility(&event);
            });
}

}  // namespace kestrava::runtime

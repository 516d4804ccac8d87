#include "runtime/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "forms/directory.h"
#include "forms/opcodes.h"
#include "forms/properties.h"
#include "forms/stream.h"
#include "runtime/audio/listening_player.h"
#include "runtime/cp1256.h"
#include "runtime/form_window.h"
#include "runtime/frame_control.h"
#include "runtime/label_control.h"
#include "runtime/ole_container.h"
#include "runtime/text_box_control.h"

namespace kestrava::runtime {

namespace {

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
    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction()) emit container()->activated();
        else QAccessibleWidget::doAction(action);
    }

private:
    OleContainer* container() const { return static_cast<OleContainer*>(widget()); }
};

QAccessibleInterface* describe(const QString& className, QObject* object) {
    if (className == QLatin1String("kestrava::runtime::LabelControl")) {
        auto* label = static_cast<LabelControl*>(object);
        if (!label->accessibleName().isEmpty()) return new HotspotAccessible(label);
    } else if (className == QLatin1String("kestrava::runtime::OleContainer")) {
        return new ListeningAccessible(static_cast<OleContainer*>(object));
    }
    return nullptr;
}

// The caption stored in the window record of class `index`'s stream.
QString storedCaption(const WindowDirectory& directory, std::uint32_t index) {
    auto stream = forms::locateStream(directory.image, directory.offset, index);
    if (!stream) return {};
    auto read = forms::readStream(*stream);
    if (!read) return {};
    const forms::Value* caption = forms::findValue(read->root.values(), forms::opcodes::window::kCaption);
    const auto* text = caption ? std::get_if<forms::Text>(caption) : nullptr;
    return text ? fromCp1256(text->bytes) : QString();
}

}  // namespace

void installAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(describe);
        return true;
    }();
    (void)installed;
}

void nameControls(FormWindow& window, const WindowClass& windowClass, const WindowDirectory& directory) {
    for (QWidget* control : window.findChildren<QWidget*>()) {
        const QVariant id = control->property("controlId");
        if (!id.isValid()) continue;
        const ControlEntry* entry = windowClass.entryForId(static_cast<std::uint8_t>(id.toInt()));
        if (!entry || entry->accessibleName.empty()) continue;
        const AccessibleName& name = entry->accessibleName;
        control->setAccessibleName(name.captionOfClass ? storedCaption(directory, *name.captionOfClass)
                                                       : QString::fromUtf8(name.text.data(), name.text.size()));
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

// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/window_instance.h"

#include <QEventLoop>
#include <QShortcut>
#include <QWindow>

#include "forms/directory.h"
#include "forms/stream.h"
#include "runtime/accessibility.h"
#include "runtime/form_window.h"
#include "runtime/keyboard_menu.h"
#include "runtime/ole_container.h"
#include "runtime/runtime.h"
#include "runtime/text_box_control.h"
#include "runtime/text_zoom.h"
#include "runtime/twips.h"
#include "runtime/window_builder.h"

namespace kestrava::runtime {

void WindowInstance::DeleteLater::operator()(FormWindow* w) const {
    // The window may be unloaded from inside one of its own controls' events.
    w->setEventSink({});
    w->setCloseRequest({});
    // Its instance may be gone before the window: nothing of the window reaches it any more.
    QObject::disconnect(w, &FormWindow::frameSettled, nullptr, nullptr);
    w->hide();
    w->deleteLater();
    // The sound stops with the window. Closing an audio output may run a
    // nested event loop, which must not run while the window's widgets are
    // being destroyed: the players let their outputs go now, to be closed
    // from the event loop after the window is gone.
    for (OleContainer* listening : w->findChildren<OleContainer*>()) listening->releasePlayer();
}

WindowInstance::WindowInstance(Runtime& runtime, const WindowClass& windowClass)
    : runtime_(runtime), class_(windowClass) {
    runtime_.enroll(this);
}

WindowInstance::~WindowInstance() {
    if (modalLoop_) modalLoop_->quit();
    window_.reset();
    runtime_.withdraw(this);
}

std::string WindowInstance::objectName() const { return std::string(class_.name); }

forms::Guid WindowInstance::interfaceGuid() const {
    // The second GUID of the class's stream header; nil when the stream is too short to hold it.
    const WindowDirectory& dir = runtime_.project().directory;
    auto stream = forms::locateStream(dir.image, dir.offset, class_.index);
    if (!stream) return {};
    return forms::peekInterfaceGuid(*stream).value_or(forms::Guid{});
}

Status WindowInstance::load() {
    const WindowDirectory& dir = runtime_.project().directory;
    auto stream = forms::locateStream(dir.image, dir.offset, class_.index);
    if (!stream) {
        lastFailure_ = "window directory entry rejected: " + stream.rejection().describe();
        return kLoadFailed;
    }
    auto built = buildWindow(*stream, class_, runtime_.streamReading());
    if (!built) {
        lastFailure_ = "description stream rejected: " + built.rejection().describe();
        return kLoadFailed;
    }
    window_.reset(std::move(built).value().release());
    ++loadCount_;
    nameControls(*window_, class_);
    enableKeyboardMenu(*window_, class_);
    attachReadingSettings();
    window_->setEventSink([this](std::optional<std::uint8_t> id, std::optional<std::uint16_t> index, std::size_t ev) {
        runtime_.dispatch(*this, id, index, ev);
    });
    window_->setCloseRequest([this] { closeFromFrame(); });
    placed_.reset();
    QObject::connect(window_.get(), &FormWindow::frameSettled, window_.get(), [this] { keepCentredWithRealFrame(); });
    if (window_->centredOnScreen()) centreOnScreen();
    if (class_.extend) class_.extend(*this);
    // The load handler runs after the controls exist and before the window is shown.
    Runtime::callHandler(*this, std::nullopt, events::kWindowLoad);
    return kOk;
}

Status WindowInstance::show(const Variant& modal, const Variant& owner) {
    bool isModal = false;
    if (modal.type == VarType::I4) {
        if (modal.i4 != 0 && modal.i4 != 1) return kInvalidCall;
        isModal = modal.i4 == 1;
    } else if (modal.type != VarType::Empty && !modal.isMissing()) {
        return kTypeMismatch;
    }
    WindowInstance* ownerInstance = nullptr;
    if (owner.type == VarType::Dispatch) ownerInstance = owner.object;
    else if (owner.type != VarType::Empty && !owner.isMissing()) return kTypeMismatch;
    if (modalLoop_) return kInvalidCall;  // already shown modally

    Ref<WindowInstance> keep(this);
    if (!window_) {
        const Status s = load();
        if (failed(s)) return s;
        if (!window_) return kOk;  // the load handler unloaded its own window
    }
    if (runtime_.ended()) return kOk;

    FormWindow* w = window_.get();
    if (ownerInstance && ownerInstance->window() && ownerInstance != this) {
        w->winId();
        ownerInstance->window()->winId();
        w->windowHandle()->setTransientParent(ownerInstance->window()->windowHandle());
    }
    w->setWindowModality(isModal ? Qt::ApplicationModal : Qt::NonModal);
    if (QWidget* first = w->firstTabStop()) first->setFocus(Qt::OtherFocusReason);
    w->show();
    w->activateWindow();
    if (!isModal) return kOk;

    QEventLoop loop;
    modalLoop_ = &loop;
    loop.exec(QEventLoop::DialogExec);
    if (modalLoop_ == &loop) modalLoop_ = nullptr;
    return kOk;
}

Status WindowInstance::unload() {
    if (!window_) return kOk;
    Ref<WindowInstance> keep(this);
    window_.reset();
    endModalShowing();
    runtime_.windowUnloaded();
    return kOk;
}

void WindowInstance::attachReadingSettings() {
    // The reader's settings for the panes last for the run: every pane takes
    // them as its window loads, and a change in one window reaches them all.
    const auto panes = window_->findChildren<TextBoxControl*>();
    if (panes.isEmpty()) return;
    for (TextBoxControl* pane : panes) {
        if (runtime_.textZoom() != kNormalZoom) pane->setZoom(runtime_.textZoom());
        pane->setReaderWraps(runtime_.linesWrap());
        QObject::connect(pane, &TextBoxControl::zoomRequested, window_.get(), [this](int steps) { runtime_.zoomText(steps); });
        QObject::connect(pane, &TextBoxControl::readerWrappingToggled, window_.get(), [this] { runtime_.toggleLineWrap(); });
    }
    // Zoom keys work wherever the focus is in the window, not only in a pane.
    const std::pair<QKeySequence, int> zoomKeys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), 1}, {QKeySequence(Qt::CTRL | Qt::Key_Equal), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_Minus), -1}, {QKeySequence(Qt::CTRL | Qt::Key_0), 0}};
    for (const auto& [keys, steps] : zoomKeys) {
        auto* shortcut = new QShortcut(keys, window_.get());
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, window_.get(), [this, steps = steps] { runtime_.zoomText(steps); });
    }
}

void WindowInstance::centreOnScreen() {
    // Start-up position 2: the outer rectangle centred on the whole screen.
    const QSizeF screen = runtime_.screenSizeTwips();
    const QMargins m = window_->frameMargins();
    const int outerWidth = window_->width() + m.left() + m.right();
    const int outerHeight = window_->height() + m.top() + m.bottom();
    const QPoint outerTopLeft((twipsToPixels(screen.width()) - outerWidth) / 2,
                              (twipsToPixels(screen.height()) - outerHeight) / 2);
    window_->move(outerTopLeft);
    if (!window_->frameKnown()) placed_ = Placement{outerTopLeft, m};
}

void WindowInstance::keepCentredWithRealFrame() {
    // A window that asks to be centred on the screen was centred with the
    // frame guessed before it was shown, and the platform may have put its
    // client area rather than its frame at the place asked for. Once the real
    // frame is known, the outer rectangle goes where the centring meant it:
    // the place asked for, moved by half of the guess's error.
    if (!window_ || !placed_ || !window_->centredOnScreen()) return;
    const QMargins guessed = placed_->frame;
    const QMargins real = window_->frameMargins();
    const QPoint corrected = placed_->outerTopLeft +
                             QPoint((guessed.left() + guessed.right() - real.left() - real.right()) / 2,
                                    (guessed.top() + guessed.bottom() - real.top() - real.bottom()) / 2);
    placed_.reset();
    if (window_->pos() != corrected) window_->move(corrected);
}

void WindowInstance::discardWindow() {
    window_.reset();
    endModalShowing();
}

void WindowInstance::endModalShowing() {
    // The modal loop winds down once control returns to it; the window may be
    // shown again before that, in a loop of its own.
    if (modalLoop_) modalLoop_->quit();
    modalLoop_ = nullptr;
}

void WindowInstance::closeFromFrame() {
    // No handler of the program runs: the runtime unloads the window itself.
    unload();
}

Status WindowInstance::width(float& out) const {
    if (!window_) return kNotLoaded;
    const QMargins m = window_->frameMargins();
    out = pixelsToTwips(window_->width() + m.left() + m.right());
    return kOk;
}

Status WindowInstance::height(float& out) const {
    if (!window_) return kNotLoaded;
    const QMargins m = window_->frameMargins();
    out = pixelsToTwips(window_->height() + m.top() + m.bottom());
    return kOk;
}

Status WindowInstance::move(float left, const Variant& top, const Variant& width, const Variant& height) {
    if (!window_) return kNotLoaded;
    auto number = [](const Variant& v, float& out) -> Status {
        switch (v.type) {
            case VarType::R4: out = v.r4; return kOk;
            case VarType::I4: out = static_cast<float>(v.i4); return kOk;
            default: return kTypeMismatch;
        }
    };
    float t = 0;
    if (top.isMissing()) t = pixelsToTwips(window_->frameGeometry().top());
    else if (Status s = number(top, t); failed(s)) return s;
    const QMargins m = window_->frameMargins();
    QSize client = window_->size();
    if (!width.isMissing()) {
        float w = 0;
        if (Status s = number(width, w); failed(s)) return s;
        client.setWidth(std::max(0, twipsToPixels(w) - m.left() - m.right()));
    }
    if (!height.isMissing()) {
        float h = 0;
        if (Status s = number(height, h); failed(s)) return s;
        client.setHeight(std::max(0, twipsToPixels(h) - m.top() - m.bottom()));
    }
    runtime_.noteMove(*this, left, t);
    // QWidget::move places a top-level window's frame, i.e. its outer corner.
    const QPoint outerTopLeft(twipsToPixels(left), twipsToPixels(t));
    window_->move(outerTopLeft);
    if (window_->frameKnown()) placed_.reset();
    else placed_ = Placement{outerTopLeft, m};
    if (client != window_->size()) {
        if (window_->minimumSize() == window_->maximumSize()) window_->setFixedSize(client);
        else window_->resize(client);
    }
    return kOk;
}

}  // namespace kestrava::runtime

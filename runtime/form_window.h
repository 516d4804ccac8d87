// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The top-level widget of a loaded window: its client area (back colour and
// picture), its frame, the cancel button that Esc clicks, the tab order of
// its controls, and the events its controls fire. Beyond the stored design,
// a window starts wholly within its screen's available area, shrunk to it
// where its size may change; and in a window with a picture the picture and
// the controls over it stay centred when the window is resized (maximised)
// away from the picture's size.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <QMargins>
#include <QPixmap>
#include <QWidget>

class QAbstractButton;
class QShortcut;

namespace kestrava::runtime {

class FormWindow : public QWidget {
    Q_OBJECT
public:
    using EventSink = std::function<void(std::optional<std::uint8_t> controlId, std::optional<std::uint16_t> index,
                                         std::size_t event)>;

    FormWindow();

    void setEventSink(EventSink sink) { sink_ = std::move(sink); }
    // Fires an event of the control with `controlId` (the window's own when empty).
    void fire(std::optional<std::uint8_t> controlId, std::optional<std::uint16_t> index, std::size_t event);

    // Called instead of closing when the window is closed through its frame.
    void setCloseRequest(std::function<void()> request) { closeRequest_ = std::move(request); }

    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }
    // Where the picture's top-left corner lies in the client area.
    QPoint pictureOffset() const { return pictureOffset_; }

    // The button that Esc clicks wherever the focus is in the window.
    void setCancelButton(QAbstractButton* button);
    QAbstractButton* cancelButton() const { return cancel_; }
    // Esc goes first to what is shown over the window or going on in it (a
    // find bar, a playing): the one added last is asked first; when it
    // returns true it took the key, and nothing after it is asked nor the
    // cancel button clicked.
    void addEscapeFirst(std::function<bool()> first);

    // Whether the stored design asks for the window to open centred on the screen.
    void setCentredOnScreen(bool centred) { centredOnScreen_ = centred; }
    bool centredOnScreen() const { return centredOnScreen_; }

    // The controls as built, each with its control id, in record order; the
    // builder registers them. control(id) is the first with that id.
    void addControl(std::uint8_t controlId, QWidget* control) { controls_.emplace_back(controlId, control); }
    const std::vector<std::pair<std::uint8_t, QWidget*>>& controls() const { return controls_; }
    QWidget* control(std::uint8_t controlId) const;

    // Chains the controls in ascending tab index; frames and labels are in the
    // chain but never take the focus.
    void setTabOrder(std::vector<std::pair<int, QWidget*>> byTabIndex);
    // The first control in tab order that can take the focus.
    QWidget* firstTabStop() const;
    const std::vector<QWidget*>& tabOrder() const { return tabOrder_; }

    // Frame size around the client area: the platform's once it knows it,
    // else the usual size for the window's border style. The platform knows
    // it for certain once the window is on the screen, where no frame at all
    // (no window manager) is an answer too.
    void setFrameEstimate(QMargins m) { frameEstimate_ = m; }
    QMargins frameMargins() const;
    bool frameKnown() const { return frameKnown_; }

    void setVisible(bool visible) override;

signals:
    // The window is on the screen for the first time and its real frame is known.
    void frameSettled();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void listenForEscape();
    void keepOnScreen();

    EventSink sink_;
    std::function<void()> closeRequest_;
    QPixmap picture_;
    QPoint pictureOffset_;
    QAbstractButton* cancel_ = nullptr;
    std::vector<std::function<bool()>> escapeFirst_;
    QShortcut* escape_ = nullptr;
    std::vector<QWidget*> tabOrder_;
    std::vector<std::pair<std::uint8_t, QWidget*>> controls_;  // children of this window: they go with it
    QMargins frameEstimate_;
    bool frameKnown_ = false;
    bool centredOnScreen_ = false;
};

}  // namespace kestrava::runtime

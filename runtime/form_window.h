#pragma once
// The top-level widget of a loaded window: its client area (back colour and
// picture), its frame, the cancel button that Esc clicks, the tab order of
// its controls, and the events its controls fire.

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

    // The button that Esc clicks wherever the focus is in the window.
    void setCancelButton(QAbstractButton* button);
    QAbstractButton* cancelButton() const { return cancel_; }

    // Chains the controls in ascending tab index; frames and labels are in the
    // chain but never take the focus.
    void setTabOrder(std::vector<std::pair<int, QWidget*>> byTabIndex);
    // The first control in tab order that can take the focus.
    QWidget* firstTabStop() const;
    const std::vector<QWidget*>& tabOrder() const { return tabOrder_; }

    // Frame size around the client area: the platform's once it knows it,
    // else the usual size for the window's border style.
    void setFrameEstimate(QMargins m) { frameEstimate_ = m; }
    QMargins frameMargins() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    EventSink sink_;
    std::function<void()> closeRequest_;
    QPixmap picture_;
    QAbstractButton* cancel_ = nullptr;
    QShortcut* escape_ = nullptr;
    std::vector<QWidget*> tabOrder_;
    QMargins frameEstimate_;
};

}  // namespace kestrava::runtime

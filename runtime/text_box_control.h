#pragma once
// The text box: single- or multi-line text, optionally locked (read-only but
// selectable and scrollable) and right-to-left, with 0 to 3 scroll bars
// (1 horizontal, 2 vertical, 3 both). With a horizontal scroll bar lines are
// not wrapped: they break only at the stored line ends. Right to left, every
// line starts flush with the pane's right margin while the horizontal bar is
// at its start, whichever lines have been laid out so far.

#include <optional>

#include <QPlainTextEdit>

#include "runtime/control_identity.h"

namespace kestrava::runtime {

class TextBoxControl : public QPlainTextEdit {
    Q_OBJECT
public:
    TextBoxControl(QWidget* parent, ControlIdentity identity);

    void setMultiLine(bool on) { multiLine_ = on; refreshLayout(); }
    void setLocked(bool on);
    void setRightToLeft(bool on);
    void setScrollBars(int bars) { scrollBars_ = bars; refreshLayout(); }
    void setColours(const QColor& back, const QColor& fore);
    void setBackColour(const QColor& c) { setColours(c, fore_); }
    void setForeColour(const QColor& c) { setColours(back_, c); }

    // Draws the text at `percent` of the font it was given first.
    void setZoom(int percent);
    int zoom() const { return zoom_; }

    bool isMultiLine() const { return multiLine_; }
    bool isLocked() const { return isReadOnly(); }
    bool isRightToLeft() const { return layoutDirection() == Qt::RightToLeft; }
    int scrollBars() const { return scrollBars_; }

signals:
    // The reader asks to zoom by `steps` levels (0: back to normal size).
    void zoomRequested(int steps);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void refreshLayout();
    void settleTextWidth();

    ControlIdentity identity_;
    bool multiLine_ = false;
    int scrollBars_ = 0;
    QColor back_, fore_;
    std::optional<QFont> unzoomed_;
    int zoom_ = 100;
    int wheelRest_ = 0;  // eighths of a degree not yet turned into a zoom step
};

}  // namespace kestrava::runtime

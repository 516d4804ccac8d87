// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The text box: single- or multi-line text, optionally locked (read-only but
// selectable and scrollable) and right-to-left, with 0 to 3 scroll bars
// (1 horizontal, 2 vertical, 3 both).
//
// How its lines break (LineBreaking):
//  - AtWidth: at the pane's width, between words. A multi-line box without a
//    horizontal scroll bar always does; one with it does while the reader's
//    wrapping (a setting of the run, on at first) is on.
//  - AtLineEnds: only at the text's own line ends, as the stored design shows
//    a box with a horizontal scroll bar. Right to left, every line starts
//    flush with the pane's right margin while the view is at its start, and
//    the horizontal range is final from the start.
//  - AtWidestGap: as AtLineEnds, except that a line wider than the pane
//    breaks at its widest run of blanks (the gap between the two halves of a
//    verse), the rest hanging indented on the next line. The text itself
//    stays as it is: copying, finding and reading it out see the stored text.
// The horizontal scroll bar shows only while a line is out of view.
//
// Marks behind the text (a line being read, the matches of a search) are
// decorations the pane owns, in layers that their owners set each on its own;
// the pane merges them, later layers drawn over earlier ones.

#include <map>
#include <optional>
#include <vector>

#include <QTextEdit>

#include "runtime/control_identity.h"

namespace kestrava::runtime {

enum class LineBreaking { AtWidth, AtLineEnds, AtWidestGap };

class TextBoxControl : public QTextEdit {
    Q_OBJECT
public:
    TextBoxControl(QWidget* parent, ControlIdentity identity);

    void setMultiLine(bool on);
    void setLocked(bool on);
    void setRightToLeft(bool on);
    void setScrollBars(int bars);
    void setColours(const QColor& back, const QColor& fore);
    void setBackColour(const QColor& c) { setColours(c, fore_); }
    void setForeColour(const QColor& c) { setColours(back_, c); }

    // Draws the text at `percent` of the font it was given first.
    void setZoom(int percent);
    int zoom() const { return zoom_; }

    // The reader's wrapping of long lines, in a pane stored unwrapped.
    void setReaderWraps(bool on);
    // The program's own choice for this pane, over the stored design and the
    // reader's wrapping; none gives them back.
    void setLineBreaking(std::optional<LineBreaking> breaking);
    LineBreaking lineBreaking() const;
    // Whether the reader's wrapping decides how this pane's lines break.
    bool followsReaderWrapping() const;

    bool isMultiLine() const { return multiLine_; }
    bool isLocked() const { return isReadOnly(); }
    bool isRightToLeft() const { return layoutDirection() == Qt::RightToLeft; }

    // The text as stored, whatever the layout shows (positions are the document's).
    QString storedText() const;

    // The decorations of one layer; an empty list clears the layer.
    void setMarks(int layer, QList<QTextEdit::ExtraSelection> marks);
    QList<QTextEdit::ExtraSelection> marks(int layer) const;

    // Scrolls vertically so that `at` is the first line in view, or in the middle of the view.
    void scrollToTop(const QTextCursor& at);
    void scrollToCentre(const QTextCursor& at);

signals:
    // The reader asks to zoom by `steps` levels (0: back to normal size).
    void zoomRequested(int steps);
    // The reader asks to switch the wrapping of long lines on or off.
    void readerWrappingToggled();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    void refreshLayout();
    void layOutLines();
    void breakWideLinesAtGaps();
    qreal freshIdealWidth();
    void restoreGaps();

    struct BrokenGap {
        int position;
        QChar stored;
    };

    ControlIdentity identity_;
    bool multiLine_ = false;
    int scrollBars_ = 0;
    bool readerWraps_ = false;
    std::optional<LineBreaking> chosen_;
    QColor back_, fore_;
    std::optional<QFont> unzoomed_;
    int zoom_ = 100;
    int wheelRest_ = 0;  // eighths of a degree not yet turned into a zoom step
    bool layingOut_ = false;
    std::vector<BrokenGap> brokenGaps_;
    std::map<int, QList<QTextEdit::ExtraSelection>> marks_;
};

}  // namespace kestrava::runtime

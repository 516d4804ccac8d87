// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/text_box_control.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>
#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <QWheelEvent>

#include "base/blank_run.h"
#include "runtime/colours.h"
#include "runtime/fonts.h"

namespace kestrava::runtime {

namespace {

// The key that switches the reader's wrapping of long lines, as editors have it.
const QKeySequence kWrappingKey(Qt::ALT | Qt::Key_Z);

}  // namespace

// Gives the index one before the end of the line's widest inner run of blanks, or -1 when
// widestInnerBlankRun finds none. The line is passed as its UTF-16 code units, so the result is a
// QString index.
int widestGapEnd(const QString& line) {
    const auto run =
        widestInnerBlankRun({reinterpret_cast<const char16_t*>(line.utf16()), static_cast<std::size_t>(line.size())});
    return run ? static_cast<int>(run->end) - 1 : -1;
}

// The colours start as the stored window background and text colours. setColours below copies them
// into the palette, and refreshLayout lays the text out once for the starting state: single-line,
// no scroll bars.
TextBoxControl::TextBoxControl(QWidget* parent, ControlIdentity identity)
    : QTextEdit(parent),
      identity_(std::move(identity)),
      back_(colourFromStored(system_colour::kWindowBackground)),
      fore_(colourFromStored(system_colour::kWindowText)) {
    setFocusPolicy(Qt::StrongFocus);
    setTabChangesFocus(true);  // Tab moves on in the window's tab order
    // Pasted or dropped rich text arrives as plain text.
    setAcceptRichText(false);
    // With undo off, the characters the layout itself swaps in and out of the document never land
    // on an undo stack.
    setUndoRedoEnabled(false);
    setFont(defaultCaptionFont());
    setColours(back_, fore_);
    refreshLayout();
    connect(this, &QTextEdit::textChanged, this, [this] {
        // Edits made by the layout itself, restoring or breaking gaps, also fire textChanged.
        // layingOut_ is set while they run, so they return here instead of clearing the record of
        // gaps just written.
        if (layingOut_) return;
        brokenGaps_.clear();  // a new text: nothing of it is broken yet
        layOutLines();
    });
}

void TextBoxControl::setMultiLine(bool on) {
    multiLine_ = on;
    refreshLayout();
}

void TextBoxControl::setScrollBars(int bars) {
    scrollBars_ = bars;
    refreshLayout();
}

void TextBoxControl::setLocked(bool on) {
    setReadOnly(on);
    // Locked text is still selected, copied and scrolled, by mouse and keyboard.
    if (on) setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    else setTextInteractionFlags(Qt::TextEditorInteraction);
}

void TextBoxControl::setRightToLeft(bool on) {
    setLayoutDirection(on ? Qt::RightToLeft : Qt::LeftToRight);
    QTextOption option = document()->defaultTextOption();
    option.setTextDirection(on ? Qt::RightToLeft : Qt::LeftToRight);
    // AlignAbsolute makes Right and Left mean the pane's edges, not edges taken relative to the
    // text direction.
    option.setAlignment(on ? (Qt::AlignRight | Qt::AlignAbsolute) : (Qt::AlignLeft | Qt::AlignAbsolute));
    document()->setDefaultTextOption(option);
    // The fixed line width that layOutLines computes depends on the direction, so the lines are
    // laid out again.
    layOutLines();
}

void TextBoxControl::setColours(const QColor& back, const QColor& fore) {
    back_ = back;
    fore_ = fore;
    QPalette p = palette();
    // All three colour groups get the same colours, so the pane looks the same whether focused,
    // unfocused or disabled.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Base, back_);
        p.setColor(group, QPalette::Text, fore_);
    }
    setPalette(p);
}

void TextBoxControl::setReaderWraps(bool on) {
    // Setting the same value again does no layout.
    if (readerWraps_ == on) return;
    readerWraps_ = on;
    refreshLayout();
}

void TextBoxControl::setLineBreaking(std::optional<LineBreaking> breaking) {
    chosen_ = breaking;
    refreshLayout();
}

// Bit 1 of scrollBars_ is the horizontal bar. The reader's setting counts only in a multi-line
// pane that has that bar and no choice made by the program.
bool TextBoxControl::followsReaderWrapping() const { return multiLine_ && (scrollBars_ & 1) && !chosen_; }

// Checked in order: a single-line pane never wraps, the program's choice comes next, and without a
// horizontal bar lines wrap at the width; otherwise the reader decides. For example, multi-line
// with bars 3, no choice and readerWraps_ false gives AtLineEnds.
LineBreaking TextBoxControl::lineBreaking() const {
    if (!multiLine_) return LineBreaking::AtLineEnds;
    if (chosen_) return *chosen_;
    if (!(scrollBars_ & 1)) return LineBreaking::AtWidth;
    return readerWraps_ ? LineBreaking::AtWidth : LineBreaking::AtLineEnds;
}

void TextBoxControl::refreshLayout() {
    // Both bars need a multi-line pane. Bars 2 gives only the vertical bar, which then always
    // shows, while the horizontal bar shows only when a line overflows.
    const bool horizontal = multiLine_ && (scrollBars_ & 1);
    const bool vertical = multiLine_ && (scrollBars_ & 2);
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    layOutLines();
}

void TextBoxControl::setZoom(int percent) {
    // The first call keeps the font in unzoomed_, so every percentage is taken of that font and
    // steps never compound. A 13-pixel font at 150 percent becomes lround(19.5) = 20 pixels, and
    // never less than 1. setFont's font change then makes changeEvent lay the lines out again.
    if (!unzoomed_) unzoomed_ = font();
    zoom_ = percent;
    QFont zoomed = *unzoomed_;
    if (unzoomed_->pixelSize() > 0) zoomed.setPixelSize(std::max(1, static_cast<int>(std::lround(unzoomed_->pixelSize() * percent / 100.0))));
    else zoomed.setPointSizeF(unzoomed_->pointSizeF() * percent / 100.0);
    setFont(zoomed);
}

void TextBoxControl::layOutLines() {
    // Restoring and breaking gaps edit the text, which fires textChanged. The flag makes those
    // calls, and any nested layout, return at once.
    if (layingOut_) return;
    layingOut_ = true;
    const LineBreaking breaking = lineBreaking();
    // Every layout starts from the stored text, so gaps broken for an earlier width or mode are
    // put back before deciding anew.
    restoreGaps();
    // Wrapping at the widget's width needs no measuring.
    if (breaking == LineBreaking::AtWidth) {
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        setLineWrapMode(QTextEdit::WidgetWidth);
        layingOut_ = false;
        return;
    }
    // Laid out unwrapped first, to learn the widest line. Right to left, the
    // editor keeps the lines flush with the right edge of the document's
    // width, so that width is set to the widest line's (or the viewport's,
    // when wider) from the start: every line starts at the right margin and
    // the horizontal range is final.
    setWordWrapMode(QTextOption::NoWrap);
    // In the NoWrap state, the ideal width measured below is that of the widest line as it then
    // stands, after any breaking at gaps.
    setLineWrapMode(QTextEdit::NoWrap);
    if (breaking == LineBreaking::AtWidestGap) breakWideLinesAtGaps();
    // For example, a viewport 400 wide and a widest line of 612.3 give a fixed width of 613. Lines
    // shorter than the viewport give the viewport's width, so right-to-left lines still meet its
    // right margin.
    const int width = std::max(viewport()->width(), static_cast<int>(std::ceil(freshIdealWidth())));
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setLineWrapColumnOrWidth(width);
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    layingOut_ = false;
}

qreal TextBoxControl::freshIdealWidth() {
    // The layout's ideal width only ever grows while parts of the document
    // are laid out again; laid out whole, it is the widest line's.
    document()->markContentsDirty(0, document()->characterCount());
    return document()->idealWidth();
}

void TextBoxControl::breakWideLinesAtGaps() {
    // The width a line may take: the viewport's width less the document margin on both sides.
    const qreal room = viewport()->width() - 2 * document()->documentMargin();
    // Forces a full layout, so that each block's QTextLayout holds lines to measure.
    freshIdealWidth();
    std::vector<QTextBlock> wide;
    // Wide blocks are collected first and edited afterwards. Each edit swaps one character for
    // one, so the blocks keep the positions they had when measured.
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* lines = block.layout();
        // With wrapping off, a block's first line runs to its first line separator, if it has one.
        if (lines && lines->lineCount() > 0 && lines->lineAt(0).naturalTextWidth() > room) wide.push_back(block);
    }
    // A broken line's second half hangs indented: its first line starts at the
    // margin, the half broken off it further in.
    const qreal indent = fontMetrics().height();
    for (const QTextBlock& block : wide) {
        const int gap = widestGapEnd(block.text());
        // A line with no inner run of blanks stays whole and scrolls.
        if (gap < 0) continue;
        const int position = block.position() + gap;
        // Records the position and the character replaced. The swap below keeps the text's length,
        // so every recorded position stays valid for restoreGaps and storedText.
        brokenGaps_.push_back({position, block.text()[gap]});
        QTextCursor c(document());
        c.setPosition(position);
        c.setPosition(position + 1, QTextCursor::KeepAnchor);
        // QChar::LineSeparator breaks the line inside the same block, so the block format below
        // applies to both halves.
        c.insertText(QString(QChar::LineSeparator));
        QTextBlockFormat format;
        format.setTextIndent(-indent);
        // The indent goes on the side the lines start from.
        if (isRightToLeft()) format.setRightMargin(indent);
        else format.setLeftMargin(indent);
        c.mergeBlockFormat(format);
    }
}

void TextBoxControl::restoreGaps() {
    // Each gap swaps the separator back for the recorded character and clears the hanging indent.
    // Because the swaps keep the length, the order in which gaps are restored does not matter.
    for (const BrokenGap& gap : brokenGaps_) {
        QTextCursor c(document());
        c.setPosition(gap.position);
        c.setPosition(gap.position + 1, QTextCursor::KeepAnchor);
        c.insertText(QString(gap.stored));
        QTextBlockFormat whole;
        whole.setTextIndent(0);
        whole.setLeftMargin(0);
        whole.setRightMargin(0);
        c.mergeBlockFormat(whole);
    }
    // Once the record is empty, a second call changes nothing.
    brokenGaps_.clear();
}

QString TextBoxControl::storedText() const {
    QString text = toPlainText();
    for (const BrokenGap& gap : brokenGaps_)
        if (gap.position < text.size()) text[gap.position] = gap.stored;
    return text;
}

QMimeData* TextBoxControl::createMimeDataFromSelection() const {
    // What is copied is the stored text, not the lines as broken for the view.
    // Concealed text is left out.
    const QTextCursor c = textCursor();
    // For example, a selection from 0 to 10 with one concealed stretch from 3 to 5 copies stored
    // characters 0–3 and 5–10. The walk relies on concealed() returning stretches that are sorted
    // and apart.
    const int from = c.selectionStart(), to = c.selectionEnd();
    const QString stored = storedText();
    QString text;
    int at = from;
    for (const auto& [hiddenFrom, hiddenTo] : concealed()) {
        if (hiddenTo <= at || hiddenFrom >= to) continue;
        if (hiddenFrom > at) text += stored.mid(at, hiddenFrom - at);
        // at only moves forward, past the end of each concealed stretch it meets.
        at = std::max(at, hiddenTo);
    }
    if (at < to) text += stored.mid(at, to - at);
    // The caller takes ownership of the returned object, as QTextEdit's contract for this override
    // has it.
    auto* data = new QMimeData;
    data->setText(text);
    return data;
}

void TextBoxControl::setMarks(int layer, QList<QTextEdit::ExtraSelection> marks) {
    // The concealed stretches are compared before and after, so concealedChanged fires only when a
    // layer change adds, drops or moves one.
    const auto concealedBefore = concealed();
    if (marks.isEmpty()) marks_.erase(layer);
    else marks_[layer] = std::move(marks);
    QList<QTextEdit::ExtraSelection> merged;
    // std::map walks layers in ascending number, so a higher layer's marks come later in the list
    // and are drawn over the lower ones.
    for (const auto& [_, own] : marks_) merged += own;
    setExtraSelections(merged);
    if (concealed() != concealedBefore) emit concealedChanged();
}

QList<QTextEdit::ExtraSelection> TextBoxControl::marks(int layer) const {
    const auto found = marks_.find(layer);
    // An unknown layer gives an empty list; the lookup never creates one.
    return found == marks_.end() ? QList<QTextEdit::ExtraSelection>{} : found->second;
}

std::vector<std::pair<int, int>> TextBoxControl::concealed() const {
    // Collects each mark whose format carries kConcealsText and whose cursor selects something,
    // sorts them, and merges stretches that overlap or touch: (2,5), (4,8) and (8,9) become (2,9).
    std::vector<std::pair<int, int>> stretches;
    for (const auto& [_, layer] : marks_)
        for (const QTextEdit::ExtraSelection& mark : layer)
            if (mark.format.boolProperty(kConcealsText) && mark.cursor.hasSelection())
                stretches.emplace_back(mark.cursor.selectionStart(), mark.cursor.selectionEnd());
    std::sort(stretches.begin(), stretches.end());
    std::vector<std::pair<int, int>> apart;
    for (const auto& s : stretches) {
        if (!apart.empty() && s.first <= apart.back().second) apart.back().second = std::max(apart.back().second, s.second);
        else apart.push_back(s);
    }
    return apart;
}

void TextBoxControl::scrollToTop(const QTextCursor& at) {
    QTextCursor lineStart = at;
    lineStart.movePosition(QTextCursor::StartOfLine);
    // cursorRect is in viewport coordinates, so adding its top to the scroll value puts the line's
    // start at the view's top. The scroll bar keeps the value within its range.
    verticalScrollBar()->setValue(verticalScrollBar()->value() + cursorRect(lineStart).top());
}

void TextBoxControl::scrollToCentre(const QTextCursor& at) {
    // The same offset, less half the viewport height, puts the middle of the cursor's line at the
    // middle of the view.
    verticalScrollBar()->setValue(verticalScrollBar()->value() + cursorRect(at).center().y() -
                                  viewport()->height() / 2);
}

void TextBoxControl::keyPressEvent(QKeyEvent* event) {
    // The wrapping key is taken only while the reader's wrapping decides the layout; otherwise it
    // falls through to the editor.
    if (followsReaderWrapping() && QKeySequence(event->keyCombination()) == kWrappingKey) {
        emit readerWrappingToggled();
        return;
    }
    // The window may have these keys as shortcuts too, which then come first.
    if (event->modifiers() & Qt::ControlModifier) {
        // With Ctrl, plus or equals zooms in one step, minus zooms out and 0 asks for normal size.
        // Each emits zoomRequested, and the key goes no further.
        switch (event->key()) {
            case Qt::Key_Plus:
            case Qt::Key_Equal: emit zoomRequested(1); return;
            case Qt::Key_Minus: emit zoomRequested(-1); return;
            case Qt::Key_0: emit zoomRequested(0); return;
            default: break;
        }
    }
    // All other keys, Tab included, get the editor's own handling.
    QTextEdit::keyPressEvent(event);
}

void TextBoxControl::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu(event->pos());
    // The entry's check mark shows readerWraps_. Triggering it only emits readerWrappingToggled,
    // leaving the change itself to whoever handles the signal.
    if (followsReaderWrapping()) {
        menu->addSeparator();
        QAction* wrapping = menu->addAction(QCoreApplication::translate("TextBox", "Wrap long lines"));
        wrapping->setCheckable(true);
        wrapping->setChecked(readerWraps_);
        wrapping->setShortcut(kWrappingKey);
        connect(wrapping, &QAction::triggered, this, &TextBoxControl::readerWrappingToggled);
    }
    // What the program adds to the pane comes last: what depends on the
    // place clicked, then its fixed actions.
    emit contextMenuShowing(menu, event->pos());
    QList<QAction*> fixed;
    // The widget's own actions are the fixed ones.
    for (QAction* a : actions())
        if (!menu->actions().contains(a)) fixed << a;  // not twice what a handler placed itself
    if (!fixed.isEmpty()) {
        menu->addSeparator();
        menu->addActions(fixed);
    }
    // popup returns at once, so the menu deletes itself once it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TextBoxControl::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QTextEdit::wheelEvent(event);
        return;
    }
    // One notch (15 degrees) of the wheel is one zoom step.
    wheelRest_ += event->angleDelta().y();
    const int steps = wheelRest_ / 120;
    wheelRest_ -= steps * 120;
    if (steps) emit zoomRequested(steps);
    // The event is accepted even when no full step is reached, so Ctrl with the wheel never
    // scrolls.
    event->accept();
}

void TextBoxControl::resizeEvent(QResizeEvent* event) {
    QTextEdit::resizeEvent(event);
    // The fixed width and the test for wide lines both depend on the viewport's width.
    layOutLines();
}

void TextBoxControl::changeEvent(QEvent* event) {
    QTextEdit::changeEvent(event);
    // A new font, zoom included, changes the line widths and the hanging indent, which is the font
    // height.
    if (event->type() == QEvent::FontChange) layOutLines();
}

}  // namespace kestrava::runtime

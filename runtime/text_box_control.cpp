#include "runtime/text_box_control.h"

#include <algorithm>
#include <cmath>

#include <QKeyEvent>
#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <QWheelEvent>

#include "runtime/colours.h"
#include "runtime/fonts.h"

namespace kestrava::runtime {

namespace {

// The document layout of the plain-text editor lays every line out in a
// width that only the editor itself may set, always to its viewport's width.
// The standard lets an explicit instantiation name a private member; this is
// how the pane reaches the setter the editor uses.
using WidthSetter = void (QPlainTextDocumentLayout::*)(qreal);
WidthSetter layoutWidthSetter();
template <WidthSetter Setter>
struct ReachWidthSetter {
    friend WidthSetter layoutWidthSetter() { return Setter; }
};
template struct ReachWidthSetter<&QPlainTextDocumentLayout::setTextWidth>;

// The natural width of the document's widest line, as the document's own
// layout lays it out for the viewport (with the viewport's font metrics).
qreal widestLine(QPlainTextDocumentLayout& layout, const QTextDocument& document) {
    qreal widest = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        layout.ensureBlockLayout(block);
        const QTextLayout* lines = block.layout();
        for (int i = 0; lines && i < lines->lineCount(); ++i) widest = std::max(widest, lines->lineAt(i).naturalTextWidth());
    }
    return widest;
}

}  // namespace

TextBoxControl::TextBoxControl(QWidget* parent, ControlIdentity identity)
    : QPlainTextEdit(parent),
      identity_(std::move(identity)),
      back_(colourFromStored(system_colour::kWindowBackground)),
      fore_(colourFromStored(system_colour::kWindowText)) {
    setFocusPolicy(Qt::StrongFocus);
    setTabChangesFocus(true);  // Tab moves on in the window's tab order
    setFont(defaultCaptionFont());
    setColours(back_, fore_);
    refreshLayout();
    connect(this, &QPlainTextEdit::textChanged, this, &TextBoxControl::settleTextWidth);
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
    option.setAlignment(on ? (Qt::AlignRight | Qt::AlignAbsolute) : (Qt::AlignLeft | Qt::AlignAbsolute));
    document()->setDefaultTextOption(option);
    settleTextWidth();
}

void TextBoxControl::setColours(const QColor& back, const QColor& fore) {
    back_ = back;
    fore_ = fore;
    QPalette p = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Base, back_);
        p.setColor(group, QPalette::Text, fore_);
    }
    setPalette(p);
}

void TextBoxControl::refreshLayout() {
    const bool horizontal = multiLine_ && (scrollBars_ & 1);
    const bool vertical = multiLine_ && (scrollBars_ & 2);
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // Without a horizontal scroll bar a multi-line box wraps at its width.
    setLineWrapMode(multiLine_ && !horizontal ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    settleTextWidth();
}

void TextBoxControl::setZoom(int percent) {
    if (!unzoomed_) unzoomed_ = font();
    zoom_ = percent;
    QFont zoomed = *unzoomed_;
    if (unzoomed_->pixelSize() > 0) zoomed.setPixelSize(std::max(1, static_cast<int>(std::lround(unzoomed_->pixelSize() * percent / 100.0))));
    else zoomed.setPointSizeF(unzoomed_->pointSizeF() * percent / 100.0);
    setFont(zoomed);
}

void TextBoxControl::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        switch (event->key()) {
            case Qt::Key_Plus:
            case Qt::Key_Equal: emit zoomRequested(1); return;
            case Qt::Key_Minus: emit zoomRequested(-1); return;
            case Qt::Key_0: emit zoomRequested(0); return;
            default: break;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TextBoxControl::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QPlainTextEdit::wheelEvent(event);
        return;
    }
    // One notch (15 degrees) of the wheel is one zoom step.
    wheelRest_ += event->angleDelta().y();
    const int steps = wheelRest_ / 120;
    wheelRest_ -= steps * 120;
    if (steps) emit zoomRequested(steps);
    event->accept();
}

void TextBoxControl::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    settleTextWidth();
}

void TextBoxControl::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) settleTextWidth();
}

void TextBoxControl::settleTextWidth() {
    // Right to left and unwrapped, the editor shifts its content left by the
    // horizontal scroll range, as if every line ended at the right edge of the
    // document's width; yet it lays the lines out right-aligned in the
    // viewport's width and widens the range only as lazy layout meets wider
    // lines. Laying the lines out in the widest line's width from the start
    // makes the range final and puts every line's start at the right margin.
    if (lineWrapMode() != QPlainTextEdit::NoWrap || !isRightToLeft()) return;
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(document()->documentLayout());
    if (!layout) return;
    const qreal margins = 2 * document()->documentMargin();
    const qreal width = std::max<qreal>(viewport()->width(), widestLine(*layout, *document()) + margins);
    (layout->*layoutWidthSetter())(width);
    // The editor sets its scroll range when the document's size changes.
    emit layout->documentSizeChanged(layout->documentSize());
}

}  // namespace kestrava::runtime

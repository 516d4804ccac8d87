#include "runtime/text_box_control.h"

#include <QTextDocument>
#include <QTextOption>

#include "runtime/colours.h"
#include "runtime/fonts.h"

namespace kestrava::runtime {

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
}

}  // namespace kestrava::runtime

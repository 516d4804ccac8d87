// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/text_pane_accessible.h"

#include <algorithm>
#include <memory>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTextBlock>

#include "runtime/text_box_control.h"

namespace kestrava::runtime {

// Translated in the "TextPane" context, so screen readers get the word in the interface language.
QString hiddenWord() { return QCoreApplication::translate("TextPane", "hidden"); }

// Returns the stored text with each concealed stretch swapped for the word, padded with blanks to
// the stretch's length, or for blanks alone when the stretch is shorter than the word. The length
// stays the same, so offsets remain the document's. For example, a 6-letter word over 9 characters
// gives the word plus 3 blanks; over 4 characters it gives 4 blanks.
QString textShownTo(const TextBoxControl& pane, const QString& word) {
    QString text = pane.storedText();
    for (auto [from, to] : pane.concealed()) {
        // Stretches beyond the text's end are cut back to it, so replace never reaches past the
        // string.
        from = std::clamp(from, 0, static_cast<int>(text.size()));
        to = std::clamp(to, from, static_cast<int>(text.size()));
        const int length = to - from;
        QString instead = length >= word.size() ? word : QString();
        instead += QString(length - instead.size(), QLatin1Char(' '));
        text.replace(from, length, instead);
    }
    return text;
}

namespace {

// Presents the pane to screen readers as editable text with a text interface. The Value and every
// text query return the shown text, so concealed stretches are read out as the word.
class TextPaneAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TextPaneAccessible(TextBoxControl* pane) : QAccessibleWidget(pane, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        // Only the text interface is served here; every other kind goes to the widget base.
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = pane()->isReadOnly();
        s.editable = !pane()->isReadOnly();
        s.multiLine = pane()->isMultiLine();
        // Text can be selected even while the pane is locked.
        s.selectableText = true;
        return s;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return shown();
        return QAccessibleWidget::text(t);
    }

    // The pane's own actions by their text, then the widget's.
    QStringList actionNames() const override {
        // Enabled actions that have a text are listed by that text. own() finds them by it again,
        // and the first enabled match wins when two share a text.
        QStringList names;
        for (const QAction* a : pane()->actions())
            if (a->isEnabled() && !a->text().isEmpty()) names << a->text();
        return names + QAccessibleWidget::actionNames();
    }
    QString localizedActionName(const QString& name) const override {
        return own(name) ? name : QAccessibleWidget::localizedActionName(name);
    }
    QString localizedActionDescription(const QString& name) const override {
        if (const QAction* a = own(name)) return a->toolTip();
        return QAccessibleWidget::localizedActionDescription(name);
    }
    QStringList keyBindingsForAction(const QString& name) const override {
        if (const QAction* a = own(name))
            return a->shortcut().isEmpty() ? QStringList() : QStringList{a->shortcut().toString(QKeySequence::NativeText)};
        return QAccessibleWidget::keyBindingsForAction(name);
    }
    void doAction(const QString& name) override {
        if (QAction* a = own(name)) a->trigger();
        else QAccessibleWidget::doAction(name);
    }

    // QAccessibleTextInterface: offsets are the document's positions.
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        // The pane has at most one selection. Any index but 0, or no selection at all, gives 0 to
        // 0.
        const QTextCursor c = pane()->textCursor();
        if (index == 0 && c.hasSelection()) {
            *start = c.selectionStart();
            *end = c.selectionEnd();
        }
    }
    int selectionCount() const override { return pane()->textCursor().hasSelection() ? 1 : 0; }
    // Adding a selection replaces the single one there is.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index != 0) return;
        QTextCursor c = pane()->textCursor();
        c.clearSelection();
        pane()->setTextCursor(c);
    }
    void setSelection(int index, int start, int end) override {
        if (index != 0) return;
        // The anchor goes at start and the position at end, both clamped. A start beyond the end
        // gives a selection running backwards.
        QTextCursor c = cursorAt(start);
        c.setPosition(clamped(end), QTextCursor::KeepAnchor);
        pane()->setTextCursor(c);
    }
    int cursorPosition() const override { return pane()->textCursor().position(); }
    void setCursorPosition(int position) override { pane()->setTextCursor(cursorAt(position)); }
    QString text(int start, int end) const override {
        const QString all = shown();
        start = std::clamp(start, 0, static_cast<int>(all.size()));
        end = std::clamp(end, start, static_cast<int>(all.size()));
        return all.mid(start, end - start);
    }
    // The document counts a final paragraph separator, which is not reported here; an empty pane
    // gives 0.
    int characterCount() const override { return std::max(0, pane()->document()->characterCount() - 1); }
    QRect characterRect(int offset) const override {
        const QTextCursor c = cursorAt(offset);
        // cursorRect at a position is a caret-thin rectangle. It is widened to the advance of the
        // shown character there, or to 1 at the end of the text.
        QRect at = pane()->cursorRect(c);
        const QString all = shown();
        const int i = clamped(offset);
        const QFontMetrics metrics(c.charFormat().font());
        at.setWidth(i < all.size() ? metrics.horizontalAdvance(all[i]) : 1);
        // Right to left, the character lies left of the caret, so the rectangle ends where the
        // caret starts.
        if (pane()->isRightToLeft()) at.moveRight(pane()->cursorRect(c).left());
        return QRect(pane()->viewport()->mapToGlobal(at.topLeft()), at.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint inView = pane()->viewport()->mapFromGlobal(point);
        // Points outside the visible viewport give -1 rather than the nearest offset.
        if (!pane()->viewport()->rect().contains(inView)) return -1;
        return pane()->cursorForPosition(inView).position();
    }
    void scrollToSubstring(int start, int end) override {
        // The end is made visible first and the start last, so the start is in view at the end and
        // the cursor rests there with no selection.
        QTextCursor c = cursorAt(end);
        pane()->setTextCursor(c);
        pane()->ensureCursorVisible();
        c.setPosition(clamped(start));
        pane()->setTextCursor(c);
        pane()->ensureCursorVisible();
    }
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = clamped(offset);
        return {};
    }

private:
    TextBoxControl* pane() const { return static_cast<TextBoxControl*>(widget()); }
    QString shown() const { return textShownTo(*pane(), hiddenWord()); }
    // Offsets are kept within 0 to characterCount(), so cursorAt never sets a position the
    // document lacks.
    int clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }
    QTextCursor cursorAt(int offset) const {
        QTextCursor c(pane()->document());
        c.setPosition(clamped(offset));
        return c;
    }
    QAction* own(const QString& name) const {
        for (QAction* a : pane()->actions())
            if (a->isEnabled() && a->text() == name) return a;
        return nullptr;
    }
};

// Tells screen readers which stretch of the pane's text changed when a
// concealing mark came or went: the stretch between the first and the last
// character that differ.
void reportConcealing(TextBoxControl* pane) {
    static constexpr char kReported[] = "concealingReported";
    // The property marks a pane that is already connected, so describing the same pane again adds
    // no second handler.
    if (pane->property(kReported).toBool()) return;
    pane->setProperty(kReported, true);
    // The last shown text is held in a shared string, which the handler updates on each change.
    auto before = std::make_shared<QString>(textShownTo(*pane, hiddenWord()));
    QObject::connect(pane, &TextBoxControl::concealedChanged, pane, [pane, before] {
        const QString now = textShownTo(*pane, hiddenWord());
        // Concealing keeps the length, so a change in length means the stored text itself changed.
        // In that case, or with no accessibility client active, only the copy is renewed.
        if (now.size() != before->size() || !QAccessible::isActive()) {
            *before = now;
            return;
        }
        // For example, with "abcdefgh" before and "ab    gh" now, first stops at 2 and last at 6,
        // and the event reports "cdef" replaced by four blanks from offset 2.
        int first = 0;
        while (first < now.size() && now[first] == (*before)[first]) ++first;
        int last = static_cast<int>(now.size());
        while (last > first && now[last - 1] == (*before)[last - 1]) --last;
        if (first < last) {
            QAccessibleTextUpdateEvent event(pane, first, before->mid(first, last - first), now.mid(first, last - first));
            QAccessible::updateAccessibility(&event);
        }
        *before = now;
    });
}

}  // namespace

QAccessibleInterface* describeTextPane(const QString& className, QObject* object) {
    // Any other class gets nullptr, leaving it to other descriptions. The static_cast below relies
    // on this name check.
    if (className != QLatin1String("kestrava::runtime::TextBoxControl")) return nullptr;
    auto* pane = static_cast<TextBoxControl*>(object);
    reportConcealing(pane);
    return new TextPaneAccessible(pane);
}

}  // namespace kestrava::runtime

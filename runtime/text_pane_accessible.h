// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What a screen reader gets of a text pane: its text as the reader sees it.
// Where the pane's marks conceal text, the screen reader is given a short
// word saying it is hidden, filled out with blanks to the concealed length,
// so that every offset still names the same character of the document (the
// caret and the selection a screen reader follows stay right). The pane's
// own actions (QWidget::actions(), added by the screens that use it) are
// offered as accessible actions by their text, beside setting the focus.

#include <QString>

class QAccessibleInterface;
class QObject;

namespace kestrava::runtime {

class TextBoxControl;

// The pane's stored text with each concealed stretch replaced by `word` and
// blanks to its length (only blanks where the stretch is shorter than the word).
QString textShownTo(const TextBoxControl& pane, const QString& word);

// The word a screen reader hears in place of hidden text.
QString hiddenWord();

// For QAccessible::installFactory: the interface of a text pane, or nothing
// for any other class.
QAccessibleInterface* describeTextPane(const QString& className, QObject* object);

}  // namespace kestrava::runtime

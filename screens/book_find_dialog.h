// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Finding words in the whole book, from the menu window: Ctrl+F opens a
// small right-to-left dialog that searches every pane of every chapter as the
// reader types and lists the matches chapter by chapter in reading order.
// Enter or a double click on a match opens its chapter as the menu does, with
// the match selected in its pane and the chapter's find bar open on the same
// words; once the chapter closes the dialog has the focus again, on that
// match. Esc closes the dialog.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <QDialog>

#include "runtime/form_window.h"
#include "runtime/window_instance.h"
#include "screens/book/book.h"
#include "screens/book_texts.h"
#include "search/text_index.h"

class QLabel;
class QLineEdit;
class QListView;

namespace kestrava::screens {

class HitListModel;

class BookFindDialog : public QDialog {
    Q_OBJECT
public:
    // Opens the chapter window of a class as the menu does; returns once it is closed.
    using ChapterOpener = std::function<void(std::uint32_t classIndex)>;

    BookFindDialog(runtime::FormWindow& menu, const book::Book& book, ChapterOpener open);

    // Shows the dialog with the focus in its field, its words selected.
    void start();
    // Opens the chapter of the match in `row` at the match; once it closes,
    // the dialog is active again with the focus on that match.
    void openRow(int row);

    QLineEdit* field() const { return field_; }
    QListView* list() const { return list_; }
    QLabel* status() const { return status_; }
    const HitListModel& hits() const { return *model_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void search(const QString& query);
    void comeBackTo(int row);

    const book::Book& book_;
    ChapterOpener open_;
    std::vector<PaneText> texts_;             // read on the first search
    std::optional<search::TextIndex> index_;  // folded on the first search
    QLineEdit* field_;
    QLabel* status_;
    QListView* list_;
    HitListModel* model_;
};

// Ctrl+F in the menu window opens (or brings back) its find dialog over `book`,
// which lives as long as the menu window.
void attachBookFinder(runtime::WindowInstance& menu, const book::Book& book, BookFindDialog::ChapterOpener open);

}  // namespace kestrava::screens

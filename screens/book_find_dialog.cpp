// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/book_find_dialog.h"

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include "runtime/runtime.h"
#include "screens/chapter_finder.h"
#include "screens/hit_list.h"
#include "screens/utf16_view.h"

namespace kestrava::screens {

namespace {

// The chapter window of `windowName` while it is shown.
runtime::FormWindow* shownWindow(const QString& windowName) {
    // Scans the top-level widgets for a visible FormWindow with this object name. It gives nullptr
    // when the chapter did not open or has already closed.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<runtime::FormWindow*>(w); window && window->objectName() == windowName &&
                                                                  window->isVisible())
            return window;
    return nullptr;
}

}  // namespace

// The menu is the dialog's parent, so attachBookFinder finds it again with findChild and it goes
// away with the menu. Nothing is read from the book until the first search.
BookFindDialog::BookFindDialog(runtime::FormWindow& menu, const book::Book& book, ChapterOpener open)
    : QDialog(&menu), book_(book), open_(std::move(open)) {
    setObjectName(QStringLiteral("bookFindDialog"));
    setWindowTitle(QCoreApplication::translate("BookFindDialog", "Find in the book"));
    setLayoutDirection(Qt::RightToLeft);
    setSizeGripEnabled(true);
    resize(560, 420);

    auto* prompt = new QLabel(
        QCoreApplication::translate("BookFindDialog", "Find a word or part of one, with or without vowel marks:"), this);
    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("bookFindField"));
    field_->setAccessibleName(QCoreApplication::translate("BookFindDialog", "Text to find"));
    QFont fieldFont = field_->font();
    fieldFont.setPixelSize(15);
    field_->setFont(fieldFont);
    prompt->setBuddy(field_);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("bookFindStatus"));
    model_ = new HitListModel(this);
    list_ = new QListView(this);
    list_->setObjectName(QStringLiteral("bookFindResults"));
    list_->setAccessibleName(QCoreApplication::translate("BookFindDialog", "Search results"));
    list_->setAccessibleDescription(
        QCoreApplication::translate("BookFindDialog", "Press Enter to open the chapter at the match"));
    list_->setModel(model_);
    list_->setItemDelegate(new HitDelegate(list_));
    list_->setUniformItemSizes(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setAlternatingRowColors(true);

    auto* column = new QVBoxLayout(this);
    column->addWidget(prompt);
    column->addWidget(field_);
    column->addWidget(status_);
    column->addWidget(list_, 1);

    // The filter gives Enter and Down in the field the meanings handled in eventFilter. Every
    // change to the field's text searches again.
    field_->installEventFilter(this);
    connect(field_, &QLineEdit::textChanged, this, &BookFindDialog::search);
    connect(list_, &QListView::activated, this, [this](const QModelIndex& i) { openRow(i.row()); });
    // Ctrl+F inside the dialog brings the focus back to the field with its text selected.
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] { start(); });
}

// Raising and activating bring back a dialog that was hidden or behind the menu. Selecting all
// lets new typing replace the last query.
void BookFindDialog::start() {
    show();
    raise();
    activateWindow();
    field_->setFocus(Qt::ShortcutFocusReason);
    field_->selectAll();
}

void BookFindDialog::search(const QString& query) {
    // The texts and index are built on the first search only. The index is built over views of the
    // QStrings in texts_, which is not refilled afterwards.
    if (!index_) {
        texts_ = paneTexts(book_);
        std::vector<std::u16string_view> views;
        for (const PaneText& t : texts_) views.push_back(utf16View(t.text));
        index_.emplace(views);
    }
    model_->setHits(&texts_, index_->find(utf16View(query)));
    const int found = model_->rowCount();
    // The first hit becomes current, so Enter in the field opens it.
    if (found > 0) list_->setCurrentIndex(model_->index(0, 0));
    // An empty folded query clears the status, so neither "No matches" nor a count is shown.
    if (search::foldQuery(utf16View(query)).empty()) status_->clear();
    else if (found == 0) status_->setText(QCoreApplication::translate("BookFindDialog", "No matches"));
    else status_->setText(QCoreApplication::translate("BookFindDialog", "Matches: %1").arg(found));
}

void BookFindDialog::openRow(int row) {
    if (row < 0 || row >= model_->rowCount()) return;
    const search::TextHit hit = model_->hit(row);
    const PaneText& text = texts_[hit.text];
    // Once the chapter window is shown (inside its modal showing), go to the match.
    QTimer::singleShot(0, this, [windowName = text.window, query = field_->text(), pane = text.control, begin = hit.begin] {
        if (runtime::FormWindow* window = shownWindow(windowName))
            if (auto* finder = window->findChild<ChapterFinder*>())
                finder->showMatch(query, pane, static_cast<int>(begin));
    });
    // The dialog is a child of the menu and may be deleted while open_ runs. The guard keeps
    // comeBackTo from running on a dead object.
    const QPointer<BookFindDialog> self(this);
    open_(text.classIndex);
    // Back from the chapter: the window system hands the activation to the
    // menu behind the dialog, where the keys would act on the menu. The
    // reader goes on in the dialog, on the match just opened.
    if (self) comeBackTo(row);
}

void BookFindDialog::comeBackTo(int row) {
    // Nothing happens when the dialog was hidden meanwhile or the row no longer exists.
    if (!isVisible() || row >= model_->rowCount()) return;
    list_->setCurrentIndex(model_->index(row, 0));
    list_->setFocus(Qt::OtherFocusReason);
    raise();
    activateWindow();
}

bool BookFindDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int rows = model_->rowCount();
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && rows > 0) {
            // With no current row, currentIndex().row() is -1, so max makes Enter open row 0.
            openRow(std::max(0, list_->currentIndex().row()));
            return true;
        }
        // Down or PageDown moves the focus into the list and selects row 0 if nothing is current.
        // The key itself is swallowed, so it does not also move the list.
        if ((key->key() == Qt::Key_Down || key->key() == Qt::Key_PageDown) && rows > 0) {
            if (!list_->currentIndex().isValid()) list_->setCurrentIndex(model_->index(0, 0));
            list_->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void attachBookFinder(runtime::WindowInstance& menu, const book::Book& book, BookFindDialog::ChapterOpener open) {
    runtime::FormWindow* window = menu.window();
    if (!window) return;
    auto* find = new QShortcut(QKeySequence::Find, window);
    find->setContext(Qt::WindowShortcut);
    // The shortcut acts only while the menu window is active. The dialog is made on the first
    // press and found again afterwards. `book` is held by reference, so it must outlive the menu
    // window.
    QObject::connect(find, &QShortcut::activated, window, [window, &book, open = std::move(open)] {
        auto* dialog = window->findChild<BookFindDialog*>();
        if (!dialog) dialog = new BookFindDialog(*window, book, open);
        dialog->start();
    });
}

}  // namespace kestrava::screens

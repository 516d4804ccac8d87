// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/chapter_finder.h"

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QShortcut>
#include <QTextEdit>

#include "screens/find_bar.h"
#include "screens/pane_marks.h"
#include "screens/utf16_view.h"

namespace kestrava::screens {

namespace {

using runtime::TextBoxControl;

// The panes the reader sees, top to bottom (right to left along a row).
std::vector<TextBoxControl*> visiblePanes(runtime::FormWindow& window) {
    // Keeps only the text boxes whose rect, mapped into the window, meets the window's rect. They
    // are sorted by window position, top first and right to left along a row, the same order the
    // book model uses. Hit text indexes refer to this vector.
    std::vector<TextBoxControl*> panes;
    for (TextBoxControl* p : window.findChildren<TextBoxControl*>())
        if (window.rect().intersects(QRect(p->mapTo(&window, QPoint(0, 0)), p->size()))) panes.push_back(p);
    auto place = [&](TextBoxControl* p) { return p->mapTo(&window, QPoint(0, 0)); };
    std::stable_sort(panes.begin(), panes.end(), [&](TextBoxControl* a, TextBoxControl* b) {
        const QPoint pa = place(a), pb = place(b);
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() > pb.x();
    });
    return panes;
}

// The free part of the strip below the frames: right of the back button up
// to the right edge of the panes' frames, as high as the button.
QRect freeStrip(runtime::FormWindow& window, const std::vector<TextBoxControl*>& panes) {
    // The strip starts 8 px inside the right edge and is pulled left to the smallest right edge
    // among the panes' frames. A pane's parent counts as its frame unless that parent is the
    // window itself.
    int right = window.width() - 8;
    for (TextBoxControl* p : panes) {
        const QWidget* frame = p->parentWidget() && p->parentWidget() != &window ? p->parentWidget() : p;
        right = std::min(right, frame->mapTo(&window, QPoint(frame->width(), 0)).x());
    }
    const QAbstractButton* back = window.cancelButton();
    // With no visible back button, the strip is 230 px wide and 25 high, ending at `right`, 33 px
    // above the bottom.
    if (!back || !back->isVisibleTo(&window)) return {right - 230, window.height() - 33, 230, 25};
    const QRect b(back->mapTo(&window, QPoint(0, 0)), back->size());
    // The strip starts 8 px past the button and is at least 120 wide. For example, a button whose
    // right edge is at 99 with `right` at 600 gives a strip at 108, 492 wide.
    const int left = b.right() + 1 + 8;
    return {left, b.top(), std::max(120, right - left), b.height()};
}

// The hit's begin and end are used as document positions: anchored at begin, extended to end.
QTextCursor selection(TextBoxControl* pane, const search::TextHit& hit) {
    QTextCursor c(pane->document());
    c.setPosition(static_cast<int>(hit.begin));
    c.setPosition(static_cast<int>(hit.end), QTextCursor::KeepAnchor);
    return c;
}

}  // namespace

ChapterFinder::ChapterFinder(runtime::FormWindow& window)
    : QObject(&window), window_(window), panes_(visiblePanes(window)) {
    setObjectName(QStringLiteral("chapterFinder"));
    auto shortcut = [&](QKeySequence keys, auto action) {
        auto* s = new QShortcut(keys, &window_);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, action);
    };
    shortcut(QKeySequence::Find, [this] { open(); });
    shortcut(QKeySequence(Qt::Key_F3), [this] { step(+1); });
    shortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { step(-1); });
    // Esc first asks close(), which returns false when the bar is not open.
    window_.setEscapeFirst([this] { return close(); });
    window_.installEventFilter(this);
}

bool ChapterFinder::eventFilter(QObject* watched, QEvent* event) {
    // The window grows: the bar stays in the strip below the frames.
    if (watched == &window_ && event->type() == QEvent::Resize && bar_) bar_->setGeometry(freeStrip(window_, panes_));
    return false;
}

bool ChapterFinder::isOpen() const { return bar_ && bar_->isVisible(); }

// The bar is made on the first use only. Its field takes the base colour, text colour and font
// family of the first pane in reading order.
FindBar* ChapterFinder::ensureBar() {
    if (bar_) return bar_;
    bar_ = new FindBar(&window_, {[this](const QString& q) { search(q); }, [this](int d) { step(d); },
                                  [this] { close(); }});
    if (!panes_.empty()) {
        // The field looks like the panes, in a smaller size.
        QPalette p = bar_->field()->palette();
        p.setColor(QPalette::Base, panes_.front()->palette().color(QPalette::Base));
        p.setColor(QPalette::Text, panes_.front()->palette().color(QPalette::Text));
        bar_->field()->setPalette(p);
        QFont f = panes_.front()->font();
        f.setPixelSize(13);
        f.setBold(false);
        bar_->field()->setFont(f);
    }
    bar_->setGeometry(freeStrip(window_, panes_));
    return bar_;
}

void ChapterFinder::open() {
    FindBar* bar = ensureBar();
    QWidget* focus = QApplication::focusWidget();
    // Focus inside the window, other than the field itself, is remembered so that close can give
    // it back.
    if (focus && focus != bar->field() && window_.isAncestorOf(focus)) focusBefore_ = focus;
    // A pane's selection seeds the field only when it is 1 to 40 characters long and within one
    // paragraph; selectedText marks line breaks with ParagraphSeparator. It must also differ from
    // the field's text.
    if (auto* pane = qobject_cast<TextBoxControl*>(focus)) {
        const QString picked = pane->textCursor().selectedText();
        if (!picked.isEmpty() && picked.size() <= 40 && !picked.contains(QChar::ParagraphSeparator) &&
            picked != bar->field()->text())
            bar->field()->setText(picked);
    }
    // Marks are redrawn only when the bar appears, bringing back those that close cleared.
    if (!bar->isVisible()) {
        bar->show();
        bar->raise();
        markMatches();
    }
    bar->field()->setFocus(Qt::ShortcutFocusReason);
    bar->field()->selectAll();
}

void ChapterFinder::step(int direction) {
    // With no hits, F3 opens the bar if it is closed, and steps nowhere.
    if (hits_.empty()) {
        if (!isOpen()) open();
        return;
    }
    const int n = matchCount();
    // Steps wrap around both ends. For example, with n = 5 and current_ = 0, stepping -1 gives
    // ((-1 % 5) + 5) % 5 = 4.
    current_ = ((current_ + direction) % n + n) % n;
    // F3 after Esc shows the bar again on the old hits.
    if (!isOpen()) {
        bar_->show();
        bar_->raise();
    }
    markMatches();
    showCurrent();
}

bool ChapterFinder::close() {
    if (!isOpen()) return false;
    bar_->hide();
    clearMarks();
    // The reader goes on from the match shown, or from where they were.
    if (current_ >= 0) panes_[hits_[static_cast<std::size_t>(current_)].text]->setFocus(Qt::OtherFocusReason);
    else if (focusBefore_) focusBefore_->setFocus(Qt::OtherFocusReason);
    return true;
}

void ChapterFinder::showMatch(const QString& query, const QString& pane, int begin) {
    open();
    bar_->field()->setText(query);
    // This picks the hit in the pane named `pane` starting at `begin`. current_ keeps its value
    // when no hit matches.
    for (std::size_t i = 0; i < hits_.size(); ++i)
        if (panes_[hits_[i].text]->objectName() == pane && static_cast<int>(hits_[i].begin) == begin)
            current_ = static_cast<int>(i);
    markMatches();
    showCurrent();
    if (current_ >= 0) panes_[hits_[static_cast<std::size_t>(current_)].text]->setFocus(Qt::OtherFocusReason);
}

void ChapterFinder::search(const QString& query) {
    // The index is built from the panes' stored texts once, on the first query.
    if (!index_) {
        std::vector<QString> texts;
        for (TextBoxControl* p : panes_) texts.push_back(p->storedText());
        std::vector<std::u16string_view> views;
        for (const QString& t : texts) views.push_back(utf16View(t));
        index_.emplace(views);
    }
    index_->find(utf16View(query), hits_);
    // The first hit becomes current, and -1 means there is none.
    current_ = hits_.empty() ? -1 : 0;
    markMatches();
    showCurrent();
}

void ChapterFinder::markMatches() {
    // Each pane gets two mark layers: the non-current hits, and the current hit in its own colour.
    // Both layers are replaced whole, which also drops the old marks.
    std::vector<QList<QTextEdit::ExtraSelection>> all(panes_.size()), shown(panes_.size());
    for (std::size_t i = 0; i < hits_.size(); ++i) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = selection(panes_[hits_[i].text], hits_[i]);
        const bool current = static_cast<int>(i) == current_;
        mark.format.setBackground(current ? currentMatchMark() : matchMark());
        (current ? shown : all)[hits_[i].text].append(mark);
    }
    for (std::size_t p = 0; p < panes_.size(); ++p) {
        panes_[p]->setMarks(mark_layer::kFindMatches, all[p]);
        panes_[p]->setMarks(mark_layer::kCurrentMatch, shown[p]);
    }
    if (bar_) bar_->showCount(current_, matchCount());
}

void ChapterFinder::clearMarks() {
    for (TextBoxControl* p : panes_) {
        p->setMarks(mark_layer::kFindMatches, {});
        p->setMarks(mark_layer::kCurrentMatch, {});
    }
}

void ChapterFinder::showCurrent() {
    // With no current match, nothing is selected or scrolled.
    if (current_ < 0) return;
    const search::TextHit& hit = hits_[static_cast<std::size_t>(current_)];
    TextBoxControl* pane = panes_[hit.text];
    // One match is selected at a time: an earlier one in another pane lets go.
    for (TextBoxControl* other : panes_)
        if (other != pane && other->textCursor().hasSelection()) {
            QTextCursor c = other->textCursor();
            c.clearSelection();
            other->setTextCursor(c);
        }
    const QTextCursor c = selection(pane, hit);
    QTextCursor start = c;
    start.setPosition(c.selectionStart());
    // Whether the match start is in view is checked before the cursor moves. Only a match out of
    // view is scrolled to the centre; otherwise ensureCursorVisible moves the view as little as
    // needed.
    const bool inView = pane->viewport()->rect().contains(pane->cursorRect(start));
    pane->setTextCursor(c);
    if (!inView) pane->scrollToCentre(start);  // a match scrolled to shows the lines around it
    pane->ensureCursorVisible();
}

void attachChapterFinder(runtime::WindowInstance& me) {
    // The window is the finder's parent and owns it. With no window, no finder is made.
    if (runtime::FormWindow* window = me.window()) new ChapterFinder(*window);
}

}  // namespace kestrava::screens

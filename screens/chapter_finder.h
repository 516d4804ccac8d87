// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Finding words in one chapter window: Ctrl+F opens the find bar, which
// searches the window's panes as the reader types; F3 and Shift+F3 (or Enter
// and Shift+Enter in the field) go to the next and previous match, round and
// round, each selected and scrolled into view in its pane. Esc closes the bar
// before it closes the window.

#include <optional>
#include <vector>

#include <QObject>
#include <QPointer>

#include "runtime/form_window.h"
#include "runtime/text_box_control.h"
#include "runtime/window_instance.h"
#include "search/text_index.h"

namespace kestrava::screens {

class FindBar;

class ChapterFinder : public QObject {
    Q_OBJECT
public:
    explicit ChapterFinder(runtime::FormWindow& window);

    // Ctrl+F: shows the bar with the focus in its field (taking a short
    // selection of a pane as the words to find).
    void open();
    // F3 (+1), Shift+F3 (-1): the next or previous match, showing the bar.
    void step(int direction);
    // Esc: closes the bar, leaving the focus on the pane of the match shown;
    // false when the bar is not open.
    bool close();
    // Opens the bar on `query` and shows its match at `begin` in the pane named `pane`.
    void showMatch(const QString& query, const QString& pane, int begin);

    FindBar* bar() const { return bar_; }
    bool isOpen() const;
    int current() const { return current_; }
    int matchCount() const { return static_cast<int>(hits_.size()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FindBar* ensureBar();
    void search(const QString& query);
    void markMatches();
    void showCurrent();
    void clearMarks();

    runtime::FormWindow& window_;
    std::vector<runtime::TextBoxControl*> panes_;  // in reading order
    std::optional<search::TextIndex> index_;       // the panes' texts, folded on the first search
    std::vector<search::TextHit> hits_;
    int current_ = -1;
    FindBar* bar_ = nullptr;
    QPointer<QWidget> focusBefore_;
};

// The chapter windows' extension: a finder for the window just built.
void attachChapterFinder(runtime::WindowInstance& me);

}  // namespace kestrava::screens

// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/menu_book.h"

#include <QObject>
#include <QWidget>

#include "runtime/form_window.h"
#include "runtime/runtime.h"

namespace kestrava::screens {

namespace {

// Keeps the book with the window it serves.
class BookHolder : public QObject {
public:
    // The holder is parented on the window, so Qt deletes it with the window. The book it holds
    // therefore lives exactly as long as that window.
    BookHolder(book::Book book, QObject* window) : QObject(window), book_(std::move(book)) {}
    const book::Book& book() const { return book_; }

private:
    book::Book book_;
};

}  // namespace

// Only the directory's image, offset and entries go into the book, together with the given
// timings.
book::Book bookOf(const runtime::WindowDirectory& directory, std::span<const media::ChapterTimings> timings) {
    return book::Book(directory.image, directory.offset, directory.entries, timings);
}

// The returned reference points into the holder, so it stays valid until the menu's window is
// destroyed.
const book::Book& attachBook(runtime::WindowInstance& menu, std::span<const media::ChapterTimings> timings) {
    auto* holder = new BookHolder(bookOf(menu.runtime().project().directory, timings), menu.window());
    return holder->book();
}

void nameChapterHotspots(runtime::WindowInstance& menu, const book::Book& book, HotspotOf hotspotOf) {
    runtime::FormWindow* window = menu.window();
    if (!window) return;
    // Goes over every window class of the book. A class is skipped when hotspotOf gives no control
    // id for it or it has no heading. A control id the window does not have is passed over.
    for (std::uint32_t target = 0; target < book.windowCount(); ++target) {
        const auto id = hotspotOf(target);
        const book::Heading* heading = id ? book.heading(target) : nullptr;
        if (!heading) continue;
        if (QWidget* hotspot = window->control(*id))
            hotspot->setAccessibleName(QString::fromStdU16String(heading->caption));
    }
}

}  // namespace kestrava::screens

// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The book behind the menu window: one model of the book, made when the menu
// window is built from the same program image and kept as long as that
// window, which names the chapter hotspots and which its find dialog searches.

#include <cstdint>
#include <optional>
#include <span>

#include "screens/book/book.h"
#include "media/verse_timings.h"
#include "runtime/window_instance.h"

namespace kestrava::screens {

// The book of the image that a directory lies in, with the chapters' verse timings.
book::Book bookOf(const runtime::WindowDirectory& directory, std::span<const media::ChapterTimings> timings);

// The book of the program image that `menu` was built from, with the
// chapters' verse timings; nothing of it is read yet.
const book::Book& attachBook(runtime::WindowInstance& menu, std::span<const media::ChapterTimings> timings);

// The menu's hotspot that opens window class `target`, by control id.
using HotspotOf = std::optional<std::uint8_t> (*)(std::uint32_t target);

// Names each chapter's hotspot for screen readers by the chapter's caption;
// only the chapters' own records are read for it.
void nameChapterHotspots(runtime::WindowInstance& menu, const book::Book& book, HotspotOf hotspotOf);

}  // namespace kestrava::screens

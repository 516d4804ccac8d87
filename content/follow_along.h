// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The follow-along data compiled from the book's content: for each chapter
// window with a recording, its core-text pane and its verses' timings.
// Linked into the executable beside the program image.

#include <span>

#include "media/verse_timings.h"

namespace kestrava::content {

std::span<const media::ChapterTimings> followAlong();

}  // namespace kestrava::content

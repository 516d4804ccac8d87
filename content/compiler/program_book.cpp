// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/program_book.h"

#include "content/follow_along.h"
#include "content/program_image.h"

namespace kestrava::content {

book::Book programBook() { return book::Book(programImage(), kDirectoryOffset, kWindowCount, followAlong()); }

}  // namespace kestrava::content

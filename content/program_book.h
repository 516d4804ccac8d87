// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The book compiled into this program: its program image with the verse
// timings compiled beside it.

#include "screens/book/book.h"

namespace kestrava::content {

book::Book programBook();

}  // namespace kestrava::content

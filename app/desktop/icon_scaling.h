// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The program's pixel-art icon at the sizes of a desktop icon theme: each
// pixel repeated a whole number of times in both directions, so that edges
// stay as sharp as drawn and no colour is made up.

#include <QImage>
#include <QList>

namespace kestrava::desktop {

// The icon `size` pixels square, from the largest of `images` (square, as an
// icon file holds them) whose side divides `size`; a null image when none
// does.
QImage iconAtSize(const QList<QImage>& images, int size);

}  // namespace kestrava::desktop

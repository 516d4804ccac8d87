// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Fonts of the controls: the persisted font with an installed substitute
// where its family is missing, and the default font of captions.

#include <QFont>

#include "forms/properties.h"

namespace kestrava::runtime {

// The stored font, sized in logical pixels (1 point = 20 twips, 15 twips to the pixel).
QFont fontFromStored(const forms::Font& stored);

// The family to draw `family` with: itself when installed, else for an
// Arabic font (or the Arabic character set) an installed Arabic family.
QString installedFamily(const QString& family, std::uint16_t charset);

// The default font of the runtime's captions: 8 points.
QFont defaultCaptionFont();

}  // namespace kestrava::runtime

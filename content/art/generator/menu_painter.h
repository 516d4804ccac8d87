// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Draws the main window's menu picture: a lavender ground with faint
// ornaments and a double border, fourteen raised chapter buttons with their
// captions, the title block between the columns and the exit word.

#include <QImage>
#include <cstdint>

namespace kestrava::art {

// Needs a QGuiApplication and the Amiri font; returns an RGB888 image of
// kPictureWidth x kPictureHeight, or a null image when Amiri is missing.
// The seed picks the paper grain; different seeds look the same but encode
// to slightly different lengths.
QImage paintMenuPicture(std::uint32_t grainSeed);

}  // namespace kestrava::art

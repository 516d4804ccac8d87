#pragma once
// Draws the main window's menu picture: a lavender ground with faint
// ornaments and a double border, fourteen raised chapter buttons with their
// captions, the title block between the columns and the exit word.

#include <QImage>

namespace kestrava::art {

// Needs a QGuiApplication and the Amiri font; returns an RGB888 image of
// kPictureWidth x kPictureHeight, or a null image when Amiri is missing.
QImage paintMenuPicture();

}  // namespace kestrava::art

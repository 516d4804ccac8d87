// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/colours.h"

#include <QApplication>
#include <QPalette>

namespace kestrava::runtime {

QColor colourFromStored(std::uint32_t bgr) {
    if (bgr & 0x80000000u) {
        const QPalette palette = QApplication::palette();
        // Only the four indices in system_colour are told apart; any other index takes the window
        // colour.
        switch (bgr & 0xFF) {
            case 0x05: return palette.color(QPalette::Base);
            case 0x08: return palette.color(QPalette::Text);
            case 0x0F: return palette.color(QPalette::Button);
            case 0x12: return palette.color(QPalette::ButtonText);
            default: return palette.color(QPalette::Window);
        }
    }
    // The bytes are read in reverse: 0x00336699 gives red 0x99, green 0x66, blue 0x33.
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

}  // namespace kestrava::runtime

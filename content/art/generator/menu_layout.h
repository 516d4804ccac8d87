// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Where the menu picture's parts are drawn, in pixels. The click areas of the
// main window are fixed; every drawn button sits under its click area (which
// reaches 1 to 2 pixels beyond the button on the left, top and bottom), and
// the exit word sits inside the exit click area.

#include <QRect>
#include <QString>
#include <QStringList>
#include <array>

namespace kestrava::art {

inline constexpr int kPictureWidth = 645;
inline constexpr int kPictureHeight = 377;

inline constexpr int kButtonWidth = 168;
inline constexpr int kButtonHeight = 37;
inline constexpr int kRightColumnLeft = 466;
inline constexpr int kLeftColumnLeft = 17;
inline constexpr std::array<int, 7> kButtonTops = {18, 66, 114, 170, 218, 274, 322};

// The exit word is drawn centred in this box (the exit click area).
inline constexpr QRect kExitBox{296, 336, 49, 25};

// Button captions in reading order: right column top to bottom, then the
// left column top to bottom.
inline QStringList buttonCaptions()
{
    return {
        QStringLiteral("المقدمة"),
        QStringLiteral("البسملة والمد والقصر"),
        QStringLiteral("هاء الكناية"),
        QStringLiteral("الهمزتين من كلمة"),
        QStringLiteral("الهمزتين من كلمتين"),
        QStringLiteral("الهمز المفرد"),
        QStringLiteral("نقل حركة الهمزة"),
        QStringLiteral("الإظهار والإدغام"),
        QStringLiteral("أحكام النون الساكنة والتنوين"),
        QStringLiteral("الفتح والإمالة وبين اللفظين"),
        QStringLiteral("الراءات واللامات"),
        QStringLiteral("ياءات الإضافة"),
        QStringLiteral("ياءات الزوائد"),
        QStringLiteral("الخاتمة"),
    };
}

// The drawn rectangle of button `index` in reading order (0..13).
inline QRect buttonRect(int index)
{
    const int left = index < 7 ? kRightColumnLeft : kLeftColumnLeft;
    return {left, kButtonTops[static_cast<std::size_t>(index % 7)], kButtonWidth, kButtonHeight};
}

}  // namespace kestrava::art

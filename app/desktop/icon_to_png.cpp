// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Build step: kestrava_icon_to_png ICON.ico SIZE OUT.png
//
// Writes the program's icon SIZE pixels square as a PNG, the format desktop
// icon themes take, scaled by a whole factor from one of the icon file's
// images. Exit status 0 when written, 1 when the icon does not read, has no
// image that fits or OUT cannot be written, 2 for wrong arguments.

#include <QCoreApplication>
#include <QImageReader>
#include <cstdio>

#include "app/desktop/icon_scaling.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: kestrava_icon_to_png ICON.ico SIZE OUT.png\n", stderr);
        return 2;
    }
    QCoreApplication app(argc, argv);  // for Qt to find its image format plugins
    bool isNumber = false;
    const int size = QByteArray(argv[2]).toInt(&isNumber);
    if (!isNumber || size <= 0) {
        std::fprintf(stderr, "kestrava_icon_to_png: SIZE is a number of pixels, not \"%s\"\n", argv[2]);
        return 2;
    }
    QImageReader reader(QString::fromLocal8Bit(argv[1]), "ico");
    QList<QImage> images;
    do {
        const QImage image = reader.read();
        if (!image.isNull()) images.append(image);
    } while (reader.jumpToNextImage());
    const QImage icon = kestrava::desktop::iconAtSize(images, size);
    if (icon.isNull()) {
        std::fprintf(stderr, "kestrava_icon_to_png: %s has no image whose side divides %d\n", argv[1], size);
        return 1;
    }
    if (!icon.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "kestrava_icon_to_png: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}

// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main of the tests of the book on one screen of two device pixels to
// the logical pixel (QT_SCALE_FACTOR=2), KESTRAVA_SCREEN_WIDTH x
// KESTRAVA_SCREEN_HEIGHT device pixels large: on the offscreen platform the
// screen is described in a configuration file written for the run.

#include <gtest/gtest.h>

#include <QApplication>
#include <QStyleFactory>
#include <QTemporaryFile>

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    QTemporaryFile config;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        if (!config.open()) return 2;
        config.write(QStringLiteral(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": %1, "height": %2,
                                        "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                         .arg(KESTRAVA_SCREEN_WIDTH)
                         .arg(KESTRAVA_SCREEN_HEIGHT)
                         .toUtf8());
        config.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
    }
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    return RUN_ALL_TESTS();
}

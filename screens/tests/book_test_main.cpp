// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// GoogleTest main for the screens' tests: one QApplication on Qt's offscreen
// platform (unless another platform is asked for), Fusion style, and the
// catalogues of the book's language installed as the program installs them,
// so that the tests meet the words a reader meets.

#include <QApplication>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include "app/project.h"
#include "runtime/translations.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    kestrava::runtime::installTranslations(app, kestrava::app::projectHeader({}).language);
    return RUN_ALL_TESTS();
}

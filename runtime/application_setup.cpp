// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/application_setup.h"

#include <QApplication>
#include <QPixmapCache>
#include <QStyleFactory>

#include "runtime/translations.h"
#include "runtime/window_class.h"

namespace kestrava::runtime {

namespace {

QString fromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

void setUpApplication(QApplication& app, const ProjectHeader& project) {
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setApplicationName(fromView(project.projectName));
    QApplication::setApplicationVersion(fromView(project.version));
    QGuiApplication::setDesktopFileName(fromView(project.desktopFileName));
    // Qt's own catalogue for a right-to-left language makes the layout of
    // every window and message right to left.
    installTranslations(app, project.language);
    // The style caches what it draws of buttons and scroll bars under keys
    // that include the widget's palette, and every widget of a newly built
    // window has a palette of its own: nothing cached for one showing of a
    // window is ever asked for again. Left on, the cache fills to its limit
    // (10 MB) with such pixmaps, and once full it keeps the key of each one
    // it evicts (until a look-up of that key, which never comes), so memory
    // grows with every window opened. Drawing them anew costs microseconds.
    QPixmapCache::setCacheLimit(0);
}

}  // namespace kestrava::runtime

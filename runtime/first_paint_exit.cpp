// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/first_paint_exit.h"

#include <cstdio>
#include <cstdlib>

#include <QCoreApplication>
#include <QEvent>

namespace kestrava::runtime {

namespace {

// A window's widgets are painted one after another within the one event that
// syncs its backing store, which then puts the picture on the screen; the
// exit is queued behind that event, so it comes once the window is shown.
class FirstPaintExit : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !queued_ && watched->isWidgetType()) {
            queued_ = true;
            QMetaObject::invokeMethod(
                this,
                [] {
                    std::fflush(nullptr);
                    std::_Exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool queued_ = false;
};

}  // namespace

void exitAfterFirstPaintIfAsked() {
    if (qEnvironmentVariableIsEmpty(kExitAfterFirstPaintVariable)) return;
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new FirstPaintExit(app));
}

}  // namespace kestrava::runtime

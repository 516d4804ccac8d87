// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Saves pictures of Form1 and of every chapter window as the book shows them,
// opened through their hotspots, and of the longest chapter grown and zoomed
// and with its commentary unwrapped. Usage: kestrava_screenshots <directory>
// (run under a display server, e.g. xvfb-run).

#include <cstdio>

#include <QApplication>
#include <QDir>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>

#include "app/project.h"
#include "app/slots.h"
#include "content/program_image.h"
#include "runtime/form_window.h"
#include "runtime/runtime.h"
#include "runtime/window_instance.h"

int main(int argc, char** argv) {
    using namespace kestrava;
    QApplication qt(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(dir);

    const runtime::ProjectHeader header = app::projectHeader(content::programImage());
    runtime::RuntimeHooks hooks;
    hooks.endProgram = [](int) {};
    runtime::Runtime book(header, hooks);
    if (!book.start()) return 1;
    runtime::FormWindow* form1 = book.startupInstance()->window();
    QTest::qWait(300);
    form1->grab().save(dir + "/Form1.png");

    const char* hotspots[] = {"mnuViewOptions",  "mnuViewOptions1", "mnuViewOptions2",  "mnuViewOptions3",
                              "mnuViewOptions4", "mnuViewOptions5", "mnuViewOptions6",  "mnuViewOptions7",
                              "mnuViewOptions8", "mnuViewOptions9", "mnuViewOptions10", "mnuViewOptions11",
                              "Label2",          "Label3"};
    for (const char* spot : hotspots) {
        QTimer::singleShot(300, [&] {
            for (auto& slot : app::instanceSlots().windows)
                if (slot && slot->isLoaded()) {
                    slot->window()->grab().save(dir + "/" + QString::fromLatin1(slot->objectName().c_str()) + ".png");
                    slot->unload();
                }
        });
        QWidget* w = form1->findChild<QWidget*>(spot);
        QTest::mouseClick(form1->windowHandle(), Qt::LeftButton, {}, w->geometry().center());
    }
    // The longest verses again, grown and zoomed, and with the commentary unwrapped.
    QTimer::singleShot(300, [&] {
        for (auto& slot : app::instanceSlots().windows)
            if (slot && slot->isLoaded()) {
                runtime::FormWindow* chapter = slot->window();
                chapter->resize(chapter->size() + QSize(260, 160));
                book.zoomText(4);
                QTest::qWait(200);
                chapter->grab().save(dir + "/frmOptions5-grown-zoomed.png");
                book.toggleLineWrap();
                book.zoomText(0);
                QTest::qWait(200);
                chapter->grab().save(dir + "/frmOptions5-unwrapped.png");
                book.toggleLineWrap();
                slot->unload();
            }
    });
    QWidget* longest = form1->findChild<QWidget*>("mnuViewOptions5");
    QTest::mouseClick(form1->windowHandle(), Qt::LeftButton, {}, longest->geometry().center());
    std::printf("saved to %s\n", qPrintable(dir));
    app::emptySlots();
    return 0;
}

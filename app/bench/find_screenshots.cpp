// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Saves pictures of finding words in the book: the menu's find dialog with
// the matches of a query, and the chapter window opened on one of them with
// its find bar. Usage: kestrava_find_screenshots <directory> [query]
// (run under a display server, e.g. xvfb-run).

#include <cstdio>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QTimer>

#include "app/project.h"
#include "app/slots.h"
#include "content/program_image.h"
#include "runtime/application_setup.h"
#include "runtime/form_window.h"
#include "runtime/runtime.h"
#include "runtime/window_instance.h"
#include "screens/book_find_dialog.h"
#include "screens/chapter_finder.h"

int main(int argc, char** argv) {
    using namespace kestrava;
    QApplication qt(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    const QString query = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("البدل");
    QDir().mkpath(dir);

    const runtime::ProjectHeader header = app::projectHeader(content::programImage());
    runtime::setUpApplication(qt, header);
    runtime::RuntimeHooks hooks;
    hooks.endProgram = [](int) {};
    runtime::Runtime book(header, hooks);
    if (!book.start()) return 1;
    runtime::FormWindow* form1 = book.startupInstance()->window();
    if (!QTest::qWaitForWindowExposed(form1)) return 1;
    form1->activateWindow();
    QTest::qWait(300);
    QTest::keyClick(form1, Qt::Key_F, Qt::ControlModifier);
    auto* dialog = form1->findChild<screens::BookFindDialog*>();
    if (!dialog) {
        std::fprintf(stderr, "Ctrl+F opened no dialog\n");
        return 1;
    }
    dialog->field()->setText(query);
    QTest::qWait(300);
    dialog->grab().save(dir + "/find-dialog.png");

    // The second match, opened from the keyboard; its chapter is saved once shown.
    QTimer::singleShot(600, [&] {
        for (auto& slot : app::instanceSlots().windows)
            if (slot && slot->isLoaded()) {
                slot->window()->grab().save(dir + "/find-" + QString::fromLatin1(slot->objectName().c_str()) + ".png");
                slot->unload();
            }
    });
    dialog->list()->setCurrentIndex(dialog->list()->model()->index(1, 0));
    dialog->openRow(1);
    std::printf("saved to %s\n", qPrintable(dir));
    app::emptySlots();
    return 0;
}

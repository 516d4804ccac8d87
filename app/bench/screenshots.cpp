// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Saves pictures of Form1 and of every chapter window as the book shows them,
// opened through their hotspots, and of the longest chapter grown and zoomed
// and with its commentary unwrapped; then of memorising in a chapter: a verse
// repeated and paused, each hiding mode with the find bar open, and the verse
// pane's context menu. Usage: kestrava_screenshots <directory> (run under a
// display server, e.g. xvfb-run; the playing goes to a private sound
// server's null sink where pulseaudio is installed).

#include <cstdio>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QLineEdit>
#include <QScreen>
#include <QTextBlock>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>

#include "app/project.h"
#include "app/slots.h"
#include "content/program_image.h"
#include "runtime/audio/audio_module.h"
#include "runtime/audio/listening_player.h"
#include "runtime/audio/testing/private_sound_server.h"
#include "runtime/form_window.h"
#include "runtime/ole_container.h"
#include "runtime/text_box_control.h"
#include "runtime/runtime.h"
#include "runtime/window_instance.h"

int main(int argc, char** argv) {
    using namespace kestrava;
    audio::testing::PrivateSoundServer sound;  // before Qt Multimedia looks for devices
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
    // Memorising in frmOptions1: the third verse three times with a pause, paused;
    // each hiding mode beside the find bar; the context menu.
    QTimer::singleShot(300, [&] {
        for (auto& slot : app::instanceSlots().windows) {
            if (!slot || !slot->isLoaded()) continue;
            runtime::FormWindow* chapter = slot->window();
            for (auto* ole : chapter->findChildren<runtime::OleContainer*>())
                ole->player()->setPlaybackFactory(audio::playbackFromModule({KESTRAVA_AUDIO_MODULE_BUILD_DIR}));
            auto* verses = chapter->findChild<runtime::TextBoxControl*>("Text1");
            verses->setFocus();
            verses->setTextCursor(QTextCursor(verses->document()->findBlockByNumber(2)));
            auto key = [&](Qt::Key k, Qt::KeyboardModifiers m = Qt::ControlModifier) { QTest::keyClick(verses, k, m); };
            key(Qt::Key_R);
            key(Qt::Key_G);
            key(Qt::Key_BracketLeft);
            key(Qt::Key_Return);
            QTest::qWait(900);
            chapter->grab().save(dir + "/memorise-playing.png");
            key(Qt::Key_Space, Qt::NoModifier);
            QTest::qWait(100);
            chapter->grab().save(dir + "/memorise-paused.png");
            key(Qt::Key_Escape, Qt::NoModifier);
            key(Qt::Key_F);
            if (auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget())) field->setText(QString::fromUtf8("ورش"));
            verses->setFocus();
            key(Qt::Key_H);
            QTest::qWait(100);
            chapter->grab().save(dir + "/memorise-second-halves-find.png");
            key(Qt::Key_H);
            QTest::qWait(100);
            chapter->grab().save(dir + "/memorise-whole-verses.png");
            key(Qt::Key_H);
            const QPoint at = verses->cursorRect(QTextCursor(verses->document()->findBlockByNumber(1))).center();
            QTimer::singleShot(300, [&] {
                QApplication::primaryScreen()->grabWindow(0).save(dir + "/memorise-context-menu.png");
                if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
            });
            QContextMenuEvent menu(QContextMenuEvent::Mouse, at, verses->viewport()->mapToGlobal(at));
            QApplication::sendEvent(verses->viewport(), &menu);
            QTest::qWait(500);
            slot->unload();
        }
    });
    QWidget* memorising = form1->findChild<QWidget*>("mnuViewOptions1");
    QTest::mouseClick(form1->windowHandle(), Qt::LeftButton, {}, memorising->geometry().center());
    std::printf("saved to %s\n", qPrintable(dir));
    app::emptySlots();
    return 0;
}

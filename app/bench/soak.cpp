// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Soak run of the book: opens and closes every chapter window in turn, as a
// reader does (a click on its hotspot in Form1, a click on its back button),
// and prints resident memory along the way. After the warm-up, resident
// memory must stay within 1 MB; the exit status says whether it did.
// Usage: kestrava_soak [cycles] [warm-up cycles] [print every]
//   one cycle opens and closes one chapter; defaults 1000, 56 and 50.
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "app/project.h"
#include "app/slots.h"
#include "content/program_image.h"
#include "runtime/application_setup.h"
#include "runtime/form_window.h"
#include "runtime/runtime.h"
#include "runtime/window_instance.h"

namespace {

using namespace kestrava;

constexpr long kFlatLimitKilobytes = 1024;

// Form1's chapter hotspots, in the order the picture lists the chapters.
constexpr const char* kHotspots[] = {
    "mnuViewOptions",   "mnuViewOptions1",  "mnuViewOptions2", "mnuViewOptions3", "mnuViewOptions4",
    "mnuViewOptions5",  "mnuViewOptions6",  "mnuViewOptions7", "mnuViewOptions8", "mnuViewOptions9",
    "mnuViewOptions10", "mnuViewOptions11", "Label2",          "Label3",
};

long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

long heapInUseKilobytes() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<long>((m.uordblks + m.hblkhd) / 1024);
}

// The offscreen platform warns each time a window is raised; other messages pass.
void dropRaiseWarnings(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (message == QLatin1String("This plugin does not support raise()")) return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

// A click through the window system at a point of `w`, as a reader's comes.
void clickAt(QWidget* w) {
    QWidget* top = w->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, w->mapTo(top, w->rect().center()));
}

runtime::WindowInstance* loadedChapter() {
    const auto& windows = app::instanceSlots().windows;
    for (std::size_t i = 1; i < windows.size(); ++i)
        if (windows[i] && windows[i]->isLoaded()) return windows[i].get();
    return nullptr;
}

// Opens the chapter behind `hotspot`, lets it paint, and closes it with its
// back button. False when the chapter did not open or did not close.
bool cycle(runtime::Runtime& book, const char* hotspot) {
    runtime::FormWindow* form1 = book.startupInstance()->window();
    QWidget* spot = form1->findChild<QWidget*>(QString::fromLatin1(hotspot));
    if (!spot) return false;
    bool opened = false, closed = false;
    QTimer::singleShot(0, [&] {
        runtime::WindowInstance* chapter = loadedChapter();
        if (!chapter) return;
        opened = true;
        QCoreApplication::processEvents();
        chapter->window()->repaint();
        if (QWidget* back = chapter->window()->cancelButton()) clickAt(back);
        closed = !chapter->isLoaded();
        if (!closed) chapter->unload();
    });
    clickAt(spot);
    QCoreApplication::processEvents();
    return opened && closed;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const int cycles = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    const int warmUp = argc > 2 ? std::max(0, std::atoi(argv[2])) : 56;
    const int every = argc > 3 ? std::max(1, std::atoi(argv[3])) : 50;

    qInstallMessageHandler(dropRaiseWarnings);
    QApplication qt(argc, argv);
    const runtime::ProjectHeader header = app::projectHeader(content::programImage());
    runtime::setUpApplication(qt, header);
    runtime::RuntimeHooks hooks;
    hooks.endProgram = [](int status) { std::fprintf(stderr, "the program ended with status %d\n", status); };
    runtime::Runtime book(header, hooks);
    if (!book.start()) return 2;
    QCoreApplication::processEvents();

    const int chapters = static_cast<int>(std::size(kHotspots));
    int failures = 0;
    for (int i = 0; i < warmUp; ++i)
        if (!cycle(book, kHotspots[i % chapters])) ++failures;

    std::printf("platform %s, %d chapters in turn, %d warm-up cycles, then %d cycles\n",
                qPrintable(QGuiApplication::platformName()), chapters, warmUp, cycles);
    std::printf("%8s %14s %14s\n", "cycle", "resident kB", "heap in use kB");
    const long start = residentKilobytes();
    long lowest = start, highest = start;
    std::printf("%8d %14ld %14ld\n", 0, start, heapInUseKilobytes());
    for (int i = 1; i <= cycles; ++i) {
        if (!cycle(book, kHotspots[(warmUp + i - 1) % chapters])) ++failures;
        const long now = residentKilobytes();
        lowest = std::min(lowest, now);
        highest = std::max(highest, now);
        if (i % every == 0 || i == cycles) std::printf("%8d %14ld %14ld\n", i, now, heapInUseKilobytes());
    }
    const long spread = highest - lowest;
    std::printf("resident after warm-up %ld kB, at the end %ld kB, lowest %ld kB, highest %ld kB\n", start,
                residentKilobytes(), lowest, highest);
    std::printf("spread %ld kB (limit %ld kB): %s\n", spread, kFlatLimitKilobytes,
                spread <= kFlatLimitKilobytes ? "flat" : "GROWING");
    if (failures) std::printf("%d cycles did not open and close their chapter\n", failures);
    app::emptySlots();
    return spread <= kFlatLimitKilobytes && failures == 0 ? 0 : 1;
}

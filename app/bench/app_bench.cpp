// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Timing of the book against plain Qt doing the same work, printed as ratios:
//  1. a hotspot click until the largest chapter window (frmOptions5) is shown,
//     against building the same widgets directly with Qt from decoded values;
//  2. start-up until Form1 is shown, against a Qt program showing the same picture;
//  3. peak memory with the largest chapter open.
// Usage: kestrava_app_bench [repetitions]   (QT_QPA_PLATFORM picks the platform)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QGroupBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/project.h"
#include "app/slots.h"
#include "content/program_image.h"
#include "forms/directory.h"
#include "forms/stream.h"
#include "forms/properties.h"
#include "runtime/application_setup.h"
#include "runtime/cp1256.h"
#include "runtime/fonts.h"
#include "runtime/form_window.h"
#include "runtime/runtime.h"
#include "runtime/window_instance.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace kestrava;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Takes its own copy, so sorting leaves the caller's runs in order. It picks the upper middle on
// even counts: sorted {1, 2, 3, 9} gives v[2] = 3. The vectors from main hold at least three runs,
// because repetitions is at least 3.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Returns the number after `field` on the matching line of the process status. For example,
// "VmHWM:    81234 kB" gives 81234, since stol skips the spaces and stops at " kB". It returns -1
// when no line starts with the field.
long statusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
    return -1;
}

// Shows `w` and waits until it has been painted once; the book's windows are
// measured to the same point.
void showAndPaint(QWidget* w) {
    w->show();
    // Lets the show and expose events be delivered before the paint.
    QCoreApplication::processEvents();
    // Paints at once rather than on a later event, so the clock stops only after the pixels are
    // drawn.
    w->repaint();
}

struct Book {
    // Decoded once, when the Book is constructed in main, so no timed start pays for reading the
    // header.
    runtime::ProjectHeader header = app::projectHeader(content::programImage());
    std::unique_ptr<runtime::Runtime> runtime;

    // Each call builds a fresh Runtime, so every repetition times a whole start-up up to Form1's
    // first paint.
    void start() {
        runtime::RuntimeHooks hooks;
        // Gives the endProgram hook a lambda that ignores its status.
        hooks.endProgram = [](int) {};
        runtime = std::make_unique<runtime::Runtime>(header, hooks);
        runtime->start();
        QCoreApplication::processEvents();
        runtime->startupInstance()->window()->repaint();
    }
    void stop() {
        // Empties the slots before the runtime is destroyed. The processEvents call then lets
        // events from the teardown run before the next start.
        app::emptySlots();
        runtime.reset();
        QCoreApplication::processEvents();
    }
    // Clicks the hotspot; returns the time until the chapter window was shown and painted.
    double openChapter(const char* hotspot) {
        runtime::FormWindow* form1 = runtime->startupInstance()->window();
        QWidget* spot = form1->findChild<QWidget*>(hotspot);
        double elapsed = 0;
        Clock::time_point start;
        // Queued before the click, this runs at the first event processing after it. It paints
        // each loaded chapter, stops the clock, and unloads the chapter so the next repetition
        // finds none open. `start` is captured by reference and only set on the next line, before
        // any event can run this. `elapsed` stays 0 if no slot is loaded.
        QTimer::singleShot(0, [&] {
            for (auto& slot : app::instanceSlots().windows)
                if (slot && slot->isLoaded()) {
                    QCoreApplication::processEvents();
                    slot->window()->repaint();
                    elapsed = millisecondsSince(start);
                    slot->unload();
                }
        });
        // The clock starts just before the click, so the time covers the press, the chapter's
        // loading and its paint.
        start = Clock::now();
        // geometry() is in the hotspot parent's coordinates, and its centre is passed as a point
        // in Form1's window.
        QTest::mouseClick(form1->windowHandle(), Qt::LeftButton, {}, spot->geometry().center());
        QCoreApplication::processEvents();
        return elapsed;
    }
};

// The decoded values of frmOptions5, ready for building widgets directly.
struct ChapterValues {
    QString caption, core, commentary, back;
    QFont paneFont;
};

// Decoding happens here, outside any timing, so buildDirectly measures only widget work. A missing
// text value becomes an empty QString.
ChapterValues decodeChapter5() {
    ChapterValues v;
    // Chapter 5 is the stream at index 6 of the program image.
    auto stream = forms::locateStream(content::programImage(), 0, 6);
    auto read = forms::readStream(*stream);
    auto text = [](const forms::Record& r, std::uint8_t op) {
        const auto* value = forms::findValue(r.values(), op);
        return value ? runtime::fromCp1256(std::get<forms::Text>(*value).bytes) : QString();
    };
    v.caption = text(read->root, 0x01);
    // Scans two levels. Controls directly under the root are checked for cmdCancel, and their
    // children for Text1, Text2 and TextBox fonts.
    for (const forms::Record& r : read->root.children) {
        for (const forms::Record& k : r.children) {
            if (k.name == "Text1") v.core = text(k, 0x0B);
            if (k.name == "Text2") v.commentary = text(k, 0x0B);
            if (k.type == forms::ControlType::TextBox) {
                // Each TextBox child overwrites paneFont, so the last one visited sets the font of
                // both panes.
                v.paneFont = runtime::fontFromStored(std::get<forms::Font>(*forms::findValue(k.values(), 0x2E)));
            }
        }
        if (r.name == "cmdCancel") v.back = text(r, 0x01);
    }
    return v;
}

// The same window built by hand: frames, panes, listen frame, back button.
double buildDirectly(const ChapterValues& v) {
    // The clock covers creating, showing and painting the window, the same span openChapter times
    // for the book.
    const auto start = Clock::now();
    auto* w = new QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    w->setWindowTitle(v.caption);
    w->setFixedSize(582, 470);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QColor(0xEE, 0xEC, 0xF7));
    w->setPalette(p);
    w->setAutoFillBackground(true);
    // Each pane is parented to its frame, and so to `w`, so the later delete of `w` frees every
    // widget built here.
    auto pane = [&](QWidget* frame, const QString& body) {
        auto* e = new QPlainTextEdit(frame);
        e->setGeometry(8, 16, 553, 193);
        e->setReadOnly(true);
        e->setLayoutDirection(Qt::RightToLeft);
        e->setLineWrapMode(QPlainTextEdit::NoWrap);
        e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        e->setFont(v.paneFont);
        QPalette ep = e->palette();
        ep.setColor(QPalette::Base, QColor(0xF9, 0xF8, 0xFC));
        ep.setColor(QPalette::Text, QColor(0x6D, 0x4A, 0x95));
        e->setPalette(ep);
        e->setPlainText(body);
    };
    auto* listen = new QGroupBox(QString::fromUtf8("إستماع"), w);
    listen->setGeometry(8, 432, 41, 33);
    (new QWidget(listen))->setGeometry(16, 16, 9, 9);
    auto* core = new QGroupBox(QString::fromUtf8("المتن"), w);
    core->setGeometry(8, 0, 569, 217);
    pane(core, v.core);
    auto* commentary = new QGroupBox(QString::fromUtf8("الشرح"), w);
    commentary->setGeometry(8, 216, 569, 217);
    pane(commentary, v.commentary);
    for (int i = 0; i < 3; ++i) {
        auto* pic = new QWidget(w);
        // Placed at x = -1333, outside the 582-pixel-wide window. These widgets are created and
        // counted in the time, but they are never in view.
        pic->setGeometry(-1333, 32, 379, 252);
        (new QGroupBox(QStringLiteral("Sample %1").arg(i + 2), pic))->setGeometry(43, 20, 137, 119);
    }
    auto* back = new QPushButton(v.back, w);
    back->setGeometry(256, 440, 97, 25);
    // Made modal before it is shown.
    w->setWindowModality(Qt::ApplicationModal);
    showAndPaint(w);
    const double elapsed = millisecondsSince(start);
    delete w;
    // Runs the events from the delete before the next repetition.
    QCoreApplication::processEvents();
    return elapsed;
}

// A Qt program's whole job: decode the menu picture and show it in a window.
double showPictureDirectly(kestrava::Bytes jpeg) {
    // The clock starts before the JPEG is decoded, so decoding counts toward the plain Qt
    // start-up.
    const auto start = Clock::now();
    struct PictureWindow : QWidget {
        QPixmap picture;
        void paintEvent(QPaintEvent*) override { QPainter(this).drawPixmap(0, 0, picture); }
    };
    auto* w = new PictureWindow;
    w->picture.loadFromData(jpeg.data(), static_cast<uint>(jpeg.size()));
    w->setWindowTitle("Tessavorn");
    // The same 644 by 376 size as the bare picture window.
    w->resize(644, 376);
    showAndPaint(w);
    const double elapsed = millisecondsSince(start);
    delete w;
    QCoreApplication::processEvents();
    return elapsed;
}

kestrava::Bytes menuPicture() {
    auto stream = forms::locateStream(content::programImage(), 0, 0);
    auto read = forms::readStream(*stream);
    // Takes the picture stored under value 0x21 on the root of stream 0 and returns its image
    // bytes.
    return std::get<forms::Picture>(*forms::findValue(read->root.values(), 0x21)).image;
}

}  // namespace

int main(int argc, char** argv) {
    // Must be set before QApplication is constructed, since the platform is chosen then. A value
    // already given is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // A given count below 3, or one that does not parse, becomes 3; without an argument the count
    // is 25.
    const int repetitions = argc > 1 ? std::max(3, std::atoi(argv[1])) : 25;
    QApplication qt(argc, argv);
    // Warm both paths once (fonts, image plugins) so neither pays first-use costs.
    Book book;
    // The book's application setup applies to the plain Qt windows too, because they share this
    // QApplication.
    runtime::setUpApplication(qt, book.header);
    book.start();
    book.openChapter("mnuViewOptions5");
    book.stop();
    const ChapterValues values = decodeChapter5();
    buildDirectly(values);
    const kestrava::Bytes jpeg = menuPicture();
    showPictureDirectly(jpeg);

    std::vector<double> startBook, startQt, openBook, openQt;
    // The four measures take turns within each repetition, so a slow stretch of the machine falls
    // on both sides.
    for (int i = 0; i < repetitions; ++i) {
        auto t = Clock::now();
        book.start();
        startBook.push_back(millisecondsSince(t));
        openBook.push_back(book.openChapter("mnuViewOptions5"));
        book.stop();
        startQt.push_back(showPictureDirectly(jpeg));
        openQt.push_back(buildDirectly(values));
    }
    std::printf("platform %s, %d repetitions, medians\n", qPrintable(QGuiApplication::platformName()), repetitions);
    std::printf("hotspot click to frmOptions5 shown: %.2f ms; built directly with Qt: %.2f ms; ratio %.2f (target <= 1.2)\n",
                median(openBook), median(openQt), median(openBook) / median(openQt));
    std::printf("start-up to Form1 shown: %.2f ms; Qt showing the same picture: %.2f ms; ratio %.2f (target <= 1.2)\n",
                median(startBook), median(startQt), median(startBook) / median(startQt));

    // Peak memory of the book with its largest chapter open.
    book.start();
    long peakWithChapter = 0;
    {
        runtime::FormWindow* form1 = book.runtime->startupInstance()->window();
        QWidget* spot = form1->findChild<QWidget*>("mnuViewOptions5");
        QTimer::singleShot(0, [&] {
            // VmHWM is the highest resident size over the whole process life. It therefore also
            // covers the earlier repetitions, not only this open chapter.
            peakWithChapter = statusKilobytes("VmHWM:");
            std::printf("memory with frmOptions5 open: resident %ld kB, peak %ld kB\n", statusKilobytes("VmRSS:"),
                        peakWithChapter);
            // Unloads the chapter so that stop() runs with no chapter window loaded.
            for (auto& slot : app::instanceSlots().windows)
                if (slot && slot->isLoaded()) slot->unload();
        });
        QTest::mouseClick(form1->windowHandle(), Qt::LeftButton, {}, spot->geometry().center());
    }
    book.stop();
    // Returns 0 whatever the ratios are; the targets are only printed.
    return 0;
}

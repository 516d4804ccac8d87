// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "book_fixture.h"

#include <QTest>
#include <QTimer>

#include "app/project.h"
#include "app/slots.h"

namespace kestrava::screens::testing {

// The sample trees and the image built from them are made once for the whole suite. The image is
// built from the trees, so the trees are created first; teardown deletes both and sets them back
// to null.
std::vector<forms::testing::SampleTree>* BookTest::trees = nullptr;
std::vector<std::uint8_t>* BookTest::image = nullptr;

void BookTest::SetUpTestSuite() {
    trees = new std::vector<forms::testing::SampleTree>(forms::testing::catalogueTrees());
    image = new std::vector<std::uint8_t>(forms::testing::catalogueImage(*trees));
}

void BookTest::TearDownTestSuite() {
    delete image;
    delete trees;
    image = nullptr;
    trees = nullptr;
}

void BookTest::SetUp() {}

void BookTest::TearDown() {
    // The instance slots are emptied while the runtime they were loaded in still exists; the
    // runtime is reset after that.
    app::emptySlots();
    runtime_.reset();
}

void BookTest::startOn(kestrava::Bytes bytes) {
    // Passing empty bytes starts the runtime on the suite's catalogue image instead.
    header_ = std::make_unique<runtime::ProjectHeader>(app::projectHeader(bytes.empty() ? kestrava::Bytes(*image) : bytes));
    runtime::RuntimeHooks hooks;
    hooks.report = [this](const runtime::RuntimeError& e) { reports_.push_back(e); };
    hooks.endProgram = [this](int status) { endings_.push_back(status); };
    hooks.screenSizeTwips = [this] { return screen_; };
    // Each move is recorded with its left and top and with the outer width and height taken from
    // the instance.
    hooks.moved = [this](const runtime::WindowInstance& w, float left, float top) {
        Move m{left, top, 0, 0};
        w.width(m.outerWidth);
        w.height(m.outerHeight);
        moves_.push_back(m);
    };
    runtime_ = std::make_unique<runtime::Runtime>(*header_, hooks);
    ASSERT_TRUE(runtime_->start());
}

runtime::FormWindow* BookTest::form1() const { return runtime_->startupInstance()->window(); }

QWidget* BookTest::hotspot(const char* name) const {
    QWidget* w = form1()->findChild<QWidget*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

void BookTest::clickOnForm1(const char* hotspotName) {
    QWidget* spot = hotspot(hotspotName);
    // If the hotspot is missing, nothing is clicked; the missing hotspot has already been reported
    // as a failure.
    if (spot) clickOnForm1(spot->geometry().center());
}

void BookTest::clickOnForm1(QPoint p) {
    // Through the window system, as a user's click comes: hit-tested, and
    // refused while a modal window blocks Form1.
    QTest::mouseClick(form1()->windowHandle(), Qt::LeftButton, {}, p);
}

runtime::WindowInstance* BookTest::loadedChapter() const {
    for (auto& slot : app::instanceSlots().windows)
        if (slot && slot->isLoaded()) return slot.get();
    return nullptr;
}

void BookTest::open(const char* hotspotName, const std::function<void(runtime::WindowInstance&)>& whileShown) {
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // If the chapter is still loaded after 10 seconds, the test fails and every loaded chapter is
    // unloaded so the run can carry on.
    QObject::connect(&watchdog, &QTimer::timeout, [this] {
        ADD_FAILURE() << "the chapter window stayed open";
        while (auto* c = loadedChapter()) c->unload();
    });
    // The queued check runs once the click is being handled and a chapter is showing. It has the
    // watchdog as its context, so the call is dropped if this function returns before it runs.
    QTimer::singleShot(0, &watchdog, [&] {
        watchdog.start(10000);
        runtime::WindowInstance* chapter = loadedChapter();
        if (!chapter) {
            ADD_FAILURE() << "no chapter window is shown";
            return;
        }
        whileShown(*chapter);
    });
    clickOnForm1(hotspotName);
    QCoreApplication::processEvents();
    watchdog.stop();
}

}  // namespace kestrava::screens::testing

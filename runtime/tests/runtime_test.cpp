// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "forms/directory.h"
#include "forms/testing/sample_trees.h"
#include "media/recording.h"
#include "media/sound_object.h"
#include "runtime/form_window.h"
#include "runtime/frame_control.h"
#include "runtime/label_control.h"
#include "runtime/ole_container.h"
#include "runtime/window_instance.h"
#include "tree_classes.h"

namespace kestrava::runtime {
namespace {

using forms::testing::SampleTree;

// What the handlers of the test classes saw.
struct Calls {
    // Handlers append here in the order they run, and the tests compare the whole vector, so the
    // order of entries matters as much as their content.
    std::vector<std::string> log;
    // Set by recordClick to the instance it was called with, so a test can check that the click
    // reached the startup instance itself.
    WindowInstance* lastInstance = nullptr;
    Status raise = kOk;  // a handler returns this status to the check when negative
    // Points at the fixture's chapterSlot_ once SetUp has run; openChapterModally dereferences it
    // without a null check, so it can only be bound in RuntimeTest.
    Ref<WindowInstance>* chapterSlot = nullptr;
    // The class vbaNew2 instantiates when the slot is empty; SetUp sets it after it has bound the
    // chapter's load handler.
    const WindowClass* chapterClass = nullptr;
    // Holds the status of the modal show, which is stored only once show has returned, after the
    // chapter window has been unloaded.
    Status lastShow = kOk;
};
// One global, because handlers are plain functions that receive only the instance; SetUp resets it
// to defaults at the start of every test.
Calls calls;

// The Ref holds an extra reference for the whole handler; RaisedErrorIs... expects the report to
// name "Show" and this instance's interface GUID, and the count to be back at its earlier value
// after the error path.
Status recordClick(WindowInstance& me) {
    Ref<WindowInstance> self(&me);
    calls.log.push_back("click " + me.objectName());
    calls.lastInstance = &me;
    if (failed(calls.raise)) vbaHresultCheckObj(calls.raise, me, me.interfaceGuid(), "Show");
    return kOk;
}
Status recordDoubleClick(WindowInstance& me) {
    calls.log.push_back("double click " + me.objectName());
    return kOk;
}
// Bound to Label1 in EndAndClosing...; that test expects vbaEnd to end the program with status 0
// and without any report.
Status endAtOnce(WindowInstance&) { vbaEnd(); }
// Creates the chapter instance only on first use, then shows it modally with this instance as
// owner; "shown" is logged after show returns.
Status openChapterModally(WindowInstance& me) {
    Ref<WindowInstance> self(&me);
    // Because the slot keeps the instance, the second click reuses it, so its load handler runs on
    // each show and loadCount reaches 2.
    if (!*calls.chapterSlot) vbaNew2(me.runtime(), *calls.chapterClass, *calls.chapterSlot);
    // Style 1 is the modal show in these tests: 0 shows modeless, 2 yields kInvalidCall, and a
    // non-integer variant yields kTypeMismatch.
    calls.lastShow = (*calls.chapterSlot)->show(Variant::fromI4(1), Variant::fromObject(&me));
    calls.log.push_back("shown");
    return kOk;
}
// Bound by SetUp to the chapter class's window entry under kWindowLoad, so every load of a chapter
// instance leaves "load frmOptions1" in the log.
Status recordLoad(WindowInstance& me) {
    calls.log.push_back("load " + me.objectName());
    return kOk;
}

// A program of two classes: a Form1 whose hotspots are bound by the test, and one chapter window.
class RuntimeTest : public ::testing::Test {
protected:
    // The calls reset must come first, because the global keeps whatever the previous test left in
    // it.
    void SetUp() override {
        calls = {};
        calls.chapterSlot = &chapterSlot_;
        form1_ = forms::testing::form1Tree();
        chapter_ = forms::testing::chapterTree();
        // Index 0 marks the class the runtime starts with; the chapter gets index 1 and is only
        // created on demand.
        form1Class_ = testing::classFromTree(form1_.tree, 0);
        chapterClass_ = testing::classFromTree(chapter_.tree, 1);
        // entryNamed returns nullptr for an unknown name, so this line depends on the chapter
        // tree's root being named frmOptions1.
        testing::entryNamed(chapterClass_->windowClass, "frmOptions1")->eventTable[events::kWindowLoad] = recordLoad;
        calls.chapterClass = &chapterClass_->windowClass;
    }
    // Drops the chapter instance's reference before the Runtime it was created with is destroyed.
    void TearDown() override {
        chapterSlot_.reset();
        runtime_.reset();
    }

    // Writes the handler into the kLabelClick slot of the named Form1 entry; start copies the
    // classes, so bind must run before start to take effect.
    void bind(std::string_view label, Handler h) {
        testing::entryNamed(form1Class_->windowClass, label)->eventTable[events::kLabelClick] = h;
    }

    // Lays out the image (optionally with replaced stream bytes) and starts the program.
    bool start(std::vector<std::uint8_t> form1Bytes = {}, std::vector<std::uint8_t> chapterBytes = {}) {
        // An empty argument selects the sample's own bytes, so a test cannot pass an empty stream
        // here.
        form1Bytes_ = form1Bytes.empty() ? form1_.write() : std::move(form1Bytes);
        chapterBytes_ = chapterBytes.empty() ? chapter_.write() : std::move(chapterBytes);
        image_ = forms::writeImage({{form1_.tree.windowGuid, 0x790, form1Bytes_},
                                    {chapter_.tree.windowGuid, 0x580, chapterBytes_}});
        // The window classes are copied into the project at this point, which is why handlers
        // bound afterwards are not seen until the next start.
        classes_ = {form1Class_->windowClass, chapterClass_->windowClass};
        project_.windowClasses = classes_;
        project_.directory = {image_, 0, 2};
        RuntimeHooks hooks;
        // The hooks collect reports and end statuses instead of showing or exiting, so tests can
        // inspect both vectors after the event.
        hooks.report = [this](const RuntimeError& e) { reports_.push_back(e); };
        hooks.endProgram = [this](int status) { endings_.push_back(status); };
        // A fixed screen size in twips, so results do not depend on the offscreen platform's
        // screen.
        hooks.screenSizeTwips = [] { return QSizeF(15360, 11520); };
        runtime_ = std::make_unique<Runtime>(project_, hooks);
        // Returns false when the startup window cannot be loaded; in that case the failure has
        // already been reported through the hooks.
        return runtime_->start();
    }

    // findChild searches the whole widget tree recursively by object name and returns nullptr when
    // no control has that name.
    QWidget* form1Control(const char* name) {
        return runtime_->startupInstance()->window()->findChild<QWidget*>(QString::fromLatin1(name));
    }
    void click(const char* label) { QTest::mouseClick(form1Control(label), Qt::LeftButton); }

    SampleTree form1_, chapter_;
    std::unique_ptr<testing::TreeClass> form1Class_, chapterClass_;
    std::vector<std::uint8_t> form1Bytes_, chapterBytes_, image_;
    std::vector<WindowClass> classes_;
    ProjectHeader project_;
    std::unique_ptr<Runtime> runtime_;
    Ref<WindowInstance> chapterSlot_;
    std::vector<RuntimeError> reports_;
    std::vector<int> endings_;
};

TEST_F(RuntimeTest, StartsWithClassZeroShownModeless) {
    ASSERT_TRUE(start());
    WindowInstance* form1 = runtime_->startupInstance();
    ASSERT_NE(form1, nullptr);
    EXPECT_TRUE(form1->isLoaded());
    EXPECT_TRUE(form1->window()->isVisible());
    EXPECT_EQ(form1->window()->windowModality(), Qt::NonModal);
    // The startup window's title is the caption stored in Form1's stream.
    EXPECT_EQ(form1->window()->windowTitle(), "Tessavorn");
    EXPECT_TRUE(reports_.empty());
    EXPECT_TRUE(endings_.empty());
}

TEST_F(RuntimeTest, ClickDispatchesToTheHandlerBoundUnderThatControlId) {
    bind("mnuViewOptions3", recordClick);
    ASSERT_TRUE(start());
    // This control has no kLabelClick handler, so clicking it must leave the log empty.
    click("mnuViewOptions4");  // nothing bound
    EXPECT_TRUE(calls.log.empty());
    click("mnuViewOptions3");
    EXPECT_EQ(calls.log, std::vector<std::string>{"click Form1"});
    EXPECT_EQ(calls.lastInstance, runtime_->startupInstance());
}

TEST_F(RuntimeTest, RaisedErrorIsReportedWithMethodAndInterfaceAndEndsTheProgram) {
    bind("mnuViewOptions3", recordClick);
    calls.raise = kLoadFailed;
    ASSERT_TRUE(start());
    WindowInstance* form1 = runtime_->startupInstance();
    // Read before the click; recordClick's own Ref raises the count while it runs, so an equal
    // count afterwards shows that reference was released.
    const auto refsBefore = form1->referenceCount();
    click("mnuViewOptions3");
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0].status, kLoadFailed);
    EXPECT_EQ(reports_[0].method, "Show");
    EXPECT_EQ(reports_[0].objectName, "Form1");
    EXPECT_EQ(reports_[0].interfaceGuid, form1_.tree.interfaceGuid);
    // The words of the report name all three.
    const std::string words = reports_[0].describe();
    // kLoadFailed is 0x800A0000 | 0x1E2, which gives 0x800A01E2; describe() is expected to contain
    // it in this hexadecimal form.
    EXPECT_NE(words.find("0x800A01E2"), std::string::npos) << words;
    EXPECT_NE(words.find("Form1.Show"), std::string::npos) << words;
    EXPECT_NE(words.find(form1_.tree.interfaceGuid.toString()), std::string::npos) << words;
    ASSERT_EQ(endings_.size(), 1u);
    // An error ends the program with a nonzero status, unlike vbaEnd or closing the last window,
    // which both end with 0.
    EXPECT_NE(endings_[0], 0);
    EXPECT_EQ(form1->referenceCount(), refsBefore);  // released on the error path
    // The error also unloads the startup form.
    EXPECT_FALSE(form1->isLoaded());
}

TEST_F(RuntimeTest, EndAndClosingTheLastWindowEndWithoutReport) {
    bind("Label1", endAtOnce);
    ASSERT_TRUE(start());
    click("Label1");
    EXPECT_EQ(endings_, std::vector<int>{0});
    EXPECT_TRUE(reports_.empty());

    // Destroys the first runtime so the second half starts from a fresh one; reports_ was empty
    // and stays empty.
    runtime_.reset();
    endings_.clear();
    ASSERT_TRUE(start());
    // Closing the only loaded window ends the program with status 0 and without a report.
    runtime_->startupInstance()->window()->close();
    EXPECT_EQ(endings_, std::vector<int>{0});
    EXPECT_TRUE(reports_.empty());
}

TEST_F(RuntimeTest, StartupWindowThatCannotBeLoadedIsReportedWithItsInterface) {
    std::vector<std::uint8_t> broken = form1_.write();
    // 0x05 is not a nesting code, so the builder rejects the stream and start fails.
    broken[broken.size() - 1] = 0x05;
    EXPECT_FALSE(start(broken));
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_LT(reports_[0].status, 0);
    EXPECT_EQ(reports_[0].method, "Load");
    EXPECT_EQ(reports_[0].interfaceGuid, form1_.tree.interfaceGuid);
    EXPECT_NE(reports_[0].detail.find("rejected"), std::string::npos);
    // A startup load failure ends the program with status 1.
    EXPECT_EQ(endings_, std::vector<int>{1});

    // A stream too short to hold the interface GUID: a nil GUID is reported.
    runtime_.reset();
    reports_.clear();
    endings_.clear();
    EXPECT_FALSE(start(std::vector<std::uint8_t>(20, 0xFF)));
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0].interfaceGuid, forms::Guid{});
}

TEST_F(RuntimeTest, ModalShowReturnsOnUnloadAndRebuildsOnTheNextShow) {
    bind("mnuViewOptions3", openChapterModally);
    ASSERT_TRUE(start());
    for (int visit = 1; visit <= 2; ++visit) {
        // Queued before the click: the click blocks inside the modal show, and this callback runs
        // in that modal loop, checks there are two loaded windows, then unloads the chapter so
        // show can return.
        QTimer::singleShot(0, [&] {
            WindowInstance* chapter = chapterSlot_.get();
            ASSERT_NE(chapter, nullptr);
            EXPECT_TRUE(chapter->isShownModally());
            EXPECT_EQ(chapter->window()->windowModality(), Qt::ApplicationModal);
            EXPECT_EQ(runtime_->loadedWindowCount(), 2u);
            EXPECT_EQ(chapter->unload(), kOk);
        });
        // Returns only after the queued callback has unloaded the chapter.
        click("mnuViewOptions3");
        EXPECT_EQ(calls.lastShow, kOk);
        EXPECT_FALSE(chapterSlot_->isLoaded());
        // The same instance is loaded once per visit, so loadCount is 1 after the first pass and 2
        // after the second.
        EXPECT_EQ(chapterSlot_->loadCount(), static_cast<std::uint32_t>(visit));
    }
    EXPECT_EQ(calls.log, (std::vector<std::string>{"load frmOptions1", "shown", "load frmOptions1", "shown"}));
    EXPECT_TRUE(endings_.empty());  // Form1 is still loaded
}

TEST_F(RuntimeTest, ASecondQuickClickOnALabelPairsIntoADoubleClickOnlyWithoutAModalWindowBetween) {
    // Two clicks through the window system at one place, `apart` ms from press
    // to press; QTest would space them half a second apart.
    struct Case {
        Handler onClick;
        int apart;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {recordClick, 100, {"click Form1", "double click Form1"}},
        {recordClick, 600, {"click Form1", "click Form1"}},
        {openChapterModally, 1, {"load frmOptions1", "shown", "load frmOptions1", "shown"}},
        {openChapterModally, 100, {"load frmOptions1", "shown", "load frmOptions1", "shown"}},
    };
    for (const Case& c : cases) {
        calls.log.clear();
        chapterSlot_.reset();
        runtime_.reset();
        bind("mnuViewOptions3", c.onClick);
        testing::entryNamed(form1Class_->windowClass, "mnuViewOptions3")->eventTable[events::kLabelDblClick] =
            recordDoubleClick;
        ASSERT_TRUE(start());
        QWidget* label = form1Control("mnuViewOptions3");
        // The clicks go to the QWindow rather than the label widget, so the window system itself
        // decides whether two clicks form a double click.
        QWindow* window = runtime_->startupInstance()->window()->windowHandle();
        const QPoint at = label->geometry().center();
        for (int click = 0; click < 2; ++click) {
            // Requeued before every click; it unloads the chapter if a modal show is running, so
            // the handler returns and the next click can follow.
            QTimer::singleShot(0, [&] {
                if (chapterSlot_ && chapterSlot_->isLoaded()) chapterSlot_->unload();
            });
            // mouseClick advances lastMouseTimestamp; resetting it to press + apart makes the next
            // press happen `apart` ms after this one, e.g. 100 ms, which the test expects to pair
            // into a double click, while 600 ms does not pair.
            const int press = QTest::lastMouseTimestamp;
            QTest::mouseClick(window, Qt::LeftButton, {}, at);
            QTest::lastMouseTimestamp = press + c.apart;
        }
        // Moves the clock past the double-click interval, so the first click of the next case
        // cannot pair with this case's second click.
        QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
        EXPECT_EQ(calls.log, c.log) << c.apart << " ms apart";
    }
}

// The chapter is not loaded at start, so start still succeeds; the flipped byte at offset 200
// shows up only when show builds the window.
TEST_F(RuntimeTest, ShowOfARejectedStreamFailsAndBuildsNothing) {
    std::vector<std::uint8_t> broken = chapter_.write();
    broken[200] ^= 0xFF;
    ASSERT_TRUE(start({}, broken));
    Ref<WindowInstance> chapter;
    vbaNew2(*runtime_, chapterClass_->windowClass, chapter);
    // After a failed modal show the instance must stay unloaded and keep a failure text, while its
    // interface GUID can still be read from the stream.
    EXPECT_LT(chapter->show(Variant::fromI4(1), Variant::fromObject(runtime_->startupInstance())), 0);
    EXPECT_FALSE(chapter->isLoaded());
    EXPECT_FALSE(chapter->lastFailure().empty());
    EXPECT_EQ(chapter->interfaceGuid(), chapter_.tree.interfaceGuid);
}

TEST_F(RuntimeTest, OperationsCheckTheirArguments) {
    ASSERT_TRUE(start());
    Ref<WindowInstance> chapter;
    vbaNew2(*runtime_, chapterClass_->windowClass, chapter);
    float size = 0;
    // Width and move need a loaded window and return kNotLoaded before they look at their
    // arguments.
    EXPECT_EQ(chapter->width(size), kNotLoaded);
    EXPECT_EQ(chapter->move(0, Variant::fromR4(0), Variant::missing(), Variant::missing()), kNotLoaded);
    // The style's type is checked before its value: an R4 gives kTypeMismatch, while the integer 2
    // gives kInvalidCall, and neither failed call loads the window.
    EXPECT_EQ(chapter->show(Variant::fromR4(1), Variant{}), kTypeMismatch);
    EXPECT_EQ(chapter->show(Variant::fromI4(2), Variant{}), kInvalidCall);
    EXPECT_FALSE(chapter->isLoaded());

    // Modeless show; the outer size includes the frame; move keeps the size.
    ASSERT_EQ(chapter->show(Variant::fromI4(0), Variant{}), kOk);
    FormWindow* w = chapter->window();
    const QMargins m = w->frameMargins();
    float width = 0, height = 0;
    ASSERT_EQ(chapter->width(width), kOk);
    ASSERT_EQ(chapter->height(height), kOk);
    // Fifteen twips per pixel applied to the outer size: with zero frame margins the width would
    // be 15 × 583 = 8745 twips, the chapter's stored width.
    EXPECT_EQ(width, 15.0f * (583 + m.left() + m.right()));
    EXPECT_EQ(height, 15.0f * (471 + m.top() + m.bottom()));
    // Width and height are left missing, so the window moves to 1500, -750.5 twips without
    // changing size; the fractional top is accepted.
    EXPECT_EQ(chapter->move(1500, Variant::fromR4(-750.5f), Variant::missing(), Variant::missing()), kOk);
    EXPECT_EQ(w->size(), QSize(583, 471));
    // An error variant as the top is rejected with kTypeMismatch.
    EXPECT_EQ(chapter->move(0, Variant::fromError(0), Variant::missing(), Variant::missing()), kTypeMismatch);
    // Unloads the chapter so the test leaves no loaded chapter window behind.
    chapter->unload();
}

TEST(Ref, CountsReferencesAndDeletesAtZero) {
    struct Counted : RefCounted {
        bool* gone;
        explicit Counted(bool* g) : gone(g) {}
        ~Counted() override { *gone = true; }
    };
    bool gone = false;
    {
        Ref<Counted> a(new Counted(&gone));
        // Copying adds a reference, so two Refs share one object with a count of 2.
        Ref<Counted> b = a;
        EXPECT_EQ(a->referenceCount(), 2u);
        // Moving hands the reference over: b becomes empty and the count stays at 2.
        Ref<Counted> c = std::move(b);
        EXPECT_FALSE(b);
        EXPECT_EQ(a->referenceCount(), 2u);
        c.reset();
        EXPECT_EQ(a->referenceCount(), 1u);
    }
    // Dropping the last Ref at the end of the scope deletes the object, which runs the destructor
    // that sets gone.
    EXPECT_TRUE(gone);
}

// A sound object as the content compiler writes it, its presentation
// bitmap's pixels optionally painted over in one colour.
std::vector<std::uint8_t> soundObject(std::optional<QColor> paint = std::nullopt) {
    // The recording is built from an empty argument and wrapped with a fixed 64-bit value, so
    // every call produces the same bytes.
    std::vector<std::uint8_t> file = media::writeSoundObject(media::writeRecording({}), 0x01C596D12E3A5B00ull);
    if (paint) {
        const auto& stream = media::presentationStream();
        // Finds the first place the presentation stream's bytes appear whole; if the stream is
        // split in the file, nothing is found and no pixels are painted.
        const auto at = std::search(file.begin(), file.end(), stream.begin(), stream.end());
        EXPECT_NE(at, file.end()) << "the presentation stream lies in pieces";
        // The stream's 40-byte header, the metafile's 18-byte header, its three
        // records setting map mode, window origin and extent, the blit record's
        // 6-byte head and 20 bytes of parameters, the bitmap's 40-byte header.
        constexpr std::ptrdiff_t kPixels = 40 + 18 + (8 + 10 + 10) + 6 + 20 + 40;
        if (at != file.end())
            for (auto p = at + kPixels; p < at + kPixels + 32 * 32 * 3; p += 3) {
                // Bitmap pixels are stored as blue, green, red, so the channels are written in
                // that order.
                p[0] = static_cast<std::uint8_t>(paint->blue());
                p[1] = static_cast<std::uint8_t>(paint->green());
                p[2] = static_cast<std::uint8_t>(paint->red());
            }
    }
    return file;
}

TEST(FrameControl, DrawsItsCaptionAtTheEndWhereItsReadingStarts) {
    // The columns where the caption's red is drawn in the top border.
    auto captionColumns = [](FrameControl& frame) {
        // The width is fixed at 300 so the halfway point is 150; only the top 16 rows are scanned,
        // which is where the caption sits in the border.
        frame.resize(300, 60);
        const QImage drawn = frame.grab().toImage();
        int first = -1, last = -1;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (const QColor c = drawn.pixelColor(x, y); c.red() - c.green() > 80) {  // red, antialiased
                    if (first < 0 || x < first) first = x;
                    last = std::max(last, x);
                }
        return std::pair{first, last};
    };
    struct Case {
        QString caption;
        Qt::LayoutDirection direction;
        bool atRight;
    };
    const Case cases[] = {
        {QString::fromUtf8("المتن"), Qt::LeftToRight, true},
        {QStringLiteral("Sample 2"), Qt::LeftToRight, false},
        {QStringLiteral("Sample 2"), Qt::RightToLeft, true},
    };
    for (const Case& c : cases) {
        FrameControl frame(nullptr, ControlIdentity{});
        frame.setForeColour(QColor(0xFF, 0x00, 0x00));
        frame.setCaption(c.caption);
        frame.setLayoutDirection(c.direction);
        const auto [first, last] = captionColumns(frame);
        ASSERT_GE(first, 0) << c.caption.toStdString();
        if (c.atRight) {
            // A start past column 150 and a last column of at least 286, within 14 pixels of the
            // 300-pixel edge, place the caption at the right end.
            EXPECT_GT(first, 150) << c.caption.toStdString();
            EXPECT_GE(last, 300 - 14) << c.caption.toStdString() << ": near the right end";
        } else {
            EXPECT_LT(last, 150) << c.caption.toStdString();
            EXPECT_LE(first, 14) << c.caption.toStdString() << ": near the left end";
        }
    }
}

TEST(OleContainerControl, DrawsThePictureItsObjectPresents) {
    // Sampled away from both diagonals, where a recording that cannot play strikes the picture through.
    const QPoint sample(20, 10);
    struct Case {
        std::optional<QColor> paint;
        QColor atSample;
    };
    const std::vector<std::uint8_t> art = media::loudspeakerRgb();
    // Index of the sample pixel in the RGB array: (10 × 32 + 20) × 3 = 1020.
    const std::size_t i = (sample.y() * 32 + sample.x()) * 3;
    const Case cases[] = {{std::nullopt, QColor(art[i], art[i + 1], art[i + 2])},
                          {QColor(0xE0, 0x80, 0x20), QColor(0xE0, 0x80, 0x20)}};
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> file = soundObject(c.paint);
        OleContainer ole(nullptr, ControlIdentity{});
        ole.setObjectData(file);
        // The presentation is checked twice, once as decoded and once as painted on screen, so a
        // difference shows up in either decoding or drawing.
        ASSERT_EQ(ole.presentation().size(), QSize(32, 32)) << c.paint.has_value();
        EXPECT_EQ(ole.presentation().pixelColor(sample), c.atSample);
        ole.resize(32, 32);  // the picture's own size: one picture pixel on one screen pixel
        ole.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ole));
        const QImage drawn = ole.grab().toImage();
        EXPECT_EQ(drawn.pixelColor(sample), c.atSample);
        if (c.paint) {
            // A second point, (10, 24), must show the paint colour as well when the whole bitmap
            // has been painted.
            EXPECT_EQ(drawn.pixelColor(10, 24), *c.paint);
        }
    }
    // An object without a readable picture shows none.
    OleContainer broken(nullptr, ControlIdentity{});
    // 600 bytes of 0xAB are not a readable object, so the presentation stays a null image.
    const std::vector<std::uint8_t> junk(600, 0xAB);
    broken.setObjectData(junk);
    EXPECT_TRUE(broken.presentation().isNull());
}

TEST(OleContainerControl, ActivatesOnDoubleClickAndEnterAndTakesFocus) {
    const std::vector<std::uint8_t> file = soundObject();
    OleContainer ole(nullptr, ControlIdentity{});
    ole.resize(9, 9);
    ole.setObjectData(file);
    ole.show();
    EXPECT_EQ(ole.presentation().size(), QSize(32, 32));
    // The container accepts keyboard focus, so Return and Space reach it.
    EXPECT_TRUE(ole.focusPolicy() & Qt::TabFocus);
    QSignalSpy activated(&ole, &OleContainer::activated);
    QTest::mouseDClick(&ole, Qt::LeftButton);
    QTest::keyClick(&ole, Qt::Key_Return);
    QTest::keyClick(&ole, Qt::Key_Space);
    QTest::mouseClick(&ole, Qt::LeftButton);
    // Only the double click and Return activate it; Space and a single click do not, which gives a
    // count of 2.
    EXPECT_EQ(activated.count(), 2);
}

}  // namespace
}  // namespace kestrava::runtime

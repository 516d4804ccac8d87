// The compiled book: every window of the program image builds with the
// window class table, and the hotspots reach their chapters.

#include <gtest/gtest.h>

#include "app/project.h"
#include "app/window_classes.h"
#include "book_fixture.h"
#include "content/program_image.h"
#include "forms/directory.h"
#include "runtime/ole_container.h"
#include "runtime/window_builder.h"

#include <QAbstractButton>

namespace kestrava::screens::testing {
namespace {

TEST(BookContent, EveryWindowOfTheProgramImageBuildsWithItsClass) {
    const kestrava::Bytes image = content::programImage();
    const auto classes = app::windowClasses();
    ASSERT_EQ(classes.size(), 15u);
    for (const runtime::WindowClass& cls : classes) {
        auto stream = forms::locateStream(image, content::kDirectoryOffset, cls.index);
        ASSERT_TRUE(stream.ok()) << cls.name << ": " << stream.rejection().describe();
        auto window = runtime::buildWindow(*stream, cls);
        EXPECT_TRUE(window.ok()) << cls.name << ": " << (window.ok() ? "" : window.rejection().describe());
        // Every listening control shows the picture its sound object presents.
        if (!window.ok()) continue;
        for (const runtime::OleContainer* listening : (*window)->findChildren<runtime::OleContainer*>()) {
            EXPECT_EQ(listening->presentation().size(), QSize(32, 32)) << cls.name;
        }
    }
}

TEST_F(BookTest, TheCompiledBookOpensEveryChapterFromItsHotspot) {
    startOn(content::programImage());
    for (const char* spot : {"mnuViewOptions", "mnuViewOptions5", "Label2", "Label3"}) {
        bool shown = false;
        open(spot, [&](runtime::WindowInstance& chapter) {
            shown = true;
            EXPECT_FALSE(chapter.window()->windowTitle().isEmpty());
            chapter.window()->cancelButton()->click();
        });
        EXPECT_TRUE(shown) << spot;
    }
    EXPECT_TRUE(reports_.empty());
}

}  // namespace
}  // namespace kestrava::screens::testing

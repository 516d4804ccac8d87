// What a screen reader learns of the book through Qt's accessibility
// interfaces: the hotspots are buttons named by the chapters they open, the
// panes read-only texts named by their frames, the listening control a
// button with its state, the back button "رجوع". On the compiled book.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleTextInterface>
#include <QAbstractButton>
#include <QTest>
#include <QTextBlock>

#include "book_fixture.h"
#include "content/program_image.h"
#include "runtime/audio/listening_player.h"
#include "runtime/audio/recording_player.h"
#include "runtime/audio/tests/test_sink.h"
#include "runtime/ole_container.h"
#include "runtime/text_box_control.h"

namespace kestrava::screens::testing {
namespace {

using runtime::WindowInstance;

QAccessibleInterface* accessible(QObject* o) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
    EXPECT_NE(i, nullptr) << o->objectName().toStdString();
    return i;
}

QString name(QObject* o) {
    QAccessibleInterface* i = accessible(o);
    return i ? i->text(QAccessible::Name) : QString();
}

TEST_F(BookTest, HotspotsAreButtonsNamedByTheChaptersTheyOpenAndPressingOneOpensIt) {
    startOn(content::programImage());
    QAccessibleInterface* exit = accessible(hotspot("Label1"));
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->role(), QAccessible::Button);
    EXPECT_EQ(exit->text(QAccessible::Name), QString::fromUtf8("خروج"));

    for (const char* spot : {"mnuViewOptions", "mnuViewOptions6", "mnuViewOptions7", "Label2", "Label3"}) {
        QAccessibleInterface* button = accessible(hotspot(spot));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->role(), QAccessible::Button) << spot;
        const QString said = button->text(QAccessible::Name);
        EXPECT_FALSE(said.isEmpty()) << spot;
        ASSERT_NE(button->actionInterface(), nullptr) << spot;
        EXPECT_TRUE(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        QString opened;
        QTimer::singleShot(0, [&] {
            if (WindowInstance* chapter = loadedChapter()) {
                opened = chapter->window()->windowTitle();
                chapter->unload();
            }
        });
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(opened, said) << spot << ": the name is the caption of the window the hotspot opens";
    }
    EXPECT_TRUE(reports_.empty());
}

TEST_F(BookTest, ChapterControlsHaveTheirNamesRolesAndStates) {
    startOn(content::programImage());
    for (const char* spot : {"mnuViewOptions", "Label2", "Label3"}) {
        open(spot, [&](WindowInstance& chapter) {
            runtime::FormWindow* w = chapter.window();
            for (const auto& [pane, named] : {std::pair{"Text1", "المتن"}, std::pair{"Text2", "الشرح"}}) {
                auto* box = w->findChild<runtime::TextBoxControl*>(pane);
                QAccessibleInterface* text = accessible(box);
                ASSERT_NE(text, nullptr);
                EXPECT_EQ(text->text(QAccessible::Name), QString::fromUtf8(named)) << spot << " " << pane;
                EXPECT_EQ(text->role(), QAccessible::EditableText);
                EXPECT_TRUE(text->state().readOnly) << spot << " " << pane;
                QAccessibleTextInterface* reading = text->textInterface();
                ASSERT_NE(reading, nullptr);
                const QString first = box->document()->firstBlock().text();
                EXPECT_EQ(reading->text(0, static_cast<int>(first.size())), first) << spot << " " << pane;
            }
            QWidget* back = w->cancelButton();
            EXPECT_EQ(name(back), QString::fromUtf8("رجوع"));
            EXPECT_EQ(accessible(back)->role(), QAccessible::Button);

            // The listening control the reader sees: a button with its state.
            runtime::OleContainer* listening = nullptr;
            for (auto* ole : w->findChildren<runtime::OleContainer*>())
                if (ole->mapTo(w, QPoint(0, 0)).x() >= 0) listening = ole;
            ASSERT_NE(listening, nullptr);
            QAccessibleInterface* control = accessible(listening);
            EXPECT_EQ(control->role(), QAccessible::Button);
            EXPECT_EQ(control->text(QAccessible::Name), QString::fromUtf8("استماع"));
            EXPECT_FALSE(control->state().pressed);
            EXPECT_FALSE(control->state().disabled);

            auto log = std::make_shared<audio::testing::SinkLog>();
            listening->player()->setPlaybackFactory(audio::testing::playingThrough(audio::testing::testSinks(
                log, audio::recordingFormat(), audio::testing::TestSink::Pull::OnRequest)));
            control->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            EXPECT_TRUE(control->state().pressed) << spot << ": playing";
            listening->player()->setPlaybackFactory(audio::testing::playingThrough([](QString& whyNot) -> std::unique_ptr<audio::AudioSink> {
                whyNot = "no audio output device";
                return nullptr;
            }));
            ::testing::internal::CaptureStderr();
            control->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            ::testing::internal::GetCapturedStderr();
            EXPECT_FALSE(control->state().pressed);
            EXPECT_TRUE(control->state().disabled) << spot << ": cannot play";
            chapter.unload();
        });
    }
}

}  // namespace
}  // namespace kestrava::screens::testing

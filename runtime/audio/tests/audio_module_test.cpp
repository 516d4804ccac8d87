// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The audio layer as the program meets it: loaded from its module on the
// first activation of a listening control. Every chapter plays through the
// module on a real audio output (a private sound server's null sink); where
// the module or a library it needs is missing, the control says which file,
// once, and nothing else breaks.

#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "runtime/audio/audio_module.h"
#include "runtime/audio/listening_player.h"
#include "runtime/audio/tests/chapter_objects.h"
#include "runtime/audio/tests/sound_server.h"
#include "runtime/control_identity.h"
#include "runtime/ole_container.h"

namespace kestrava::audio {

namespace testing {
namespace {
PrivateSoundServer* server = nullptr;  // set up by main, before Qt Multimedia looks for devices
}  // namespace
const PrivateSoundServer& soundServer() { return *server; }
}  // namespace testing

namespace {

using State = PlaybackState;
using testing::soundServer;

// How many streams the sound server is playing now.
int streamsPlaying() {
    QProcess pactl;
    pactl.start("pactl", {"list", "short", "sink-inputs"});
    if (!pactl.waitForFinished(5000)) return -1;
    return static_cast<int>(pactl.readAllStandardOutput().count('\n'));
}

// Whether the module is mapped into this process.
bool moduleLoaded() {
    QFile maps("/proc/self/maps");
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(kAudioModuleFileName);
}

// First in this file: the module is not loaded before it.
TEST(AudioModule, IsLoadedOnlyOnceAListeningControlIsPressedAndThenWithoutPlaying) {
    if (moduleLoaded()) GTEST_SKIP() << "an earlier test loaded the module";
    const auto objects = testing::chapterObjects();
    ASSERT_FALSE(objects.empty());
    runtime::OleContainer ole(nullptr, runtime::ControlIdentity{});
    ole.setObjectData(objects.front().compoundFile);
    const QStringList directory{KESTRAVA_AUDIO_MODULE_BUILD_DIR};
    ole.player()->setPlaybackFactory(playbackFromModule(directory), preloadingFrom(directory));
    ole.resize(30, 30);
    ole.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ole));
    EXPECT_FALSE(moduleLoaded());

    QTest::mousePress(&ole, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor(moduleLoaded, 10000));
    QTest::mouseRelease(&ole, Qt::LeftButton);
    EXPECT_EQ(ole.player()->state(), State::Loaded);
}

TEST(AudioModule, EveryChapterPlaysThroughTheModuleOnAnAudioOutput) {
    if (!soundServer().running()) GTEST_SKIP() << soundServer().why().toStdString();
    const auto objects = testing::chapterObjects();
    ASSERT_EQ(objects.size(), testing::kChapterObjectCount);
    for (const auto& [window, name, file] : objects) {
        SCOPED_TRACE(::testing::Message() << "window " << window << ", " << name);
        ListeningPlayer player(file);
        player.setPlaybackFactory(playbackFromModule({KESTRAVA_AUDIO_MODULE_BUILD_DIR}));
        player.activate();
        ASSERT_EQ(player.state(), State::Playing) << player.failure().said.toStdString();
        // A quarter of a second on, it still plays, and the server has its stream.
        QTest::qWait(250);
        EXPECT_EQ(player.state(), State::Playing) << player.failure().said.toStdString();
        EXPECT_GE(player.positionMs(), 250u);
        EXPECT_EQ(streamsPlaying(), 1);
        player.stop();
        EXPECT_EQ(player.state(), State::Loaded);
    }
}

TEST(AudioModule, WithoutItOrALibraryItNeedsTheControlSaysWhichFileIsMissingOnce) {
    const QTemporaryDir nothingThere;
    const struct {
        const char* what;
        QString directory;
        QString missing;  // named in what the reader and standard error are told
    } cases[] = {
        {"the module", nothingThere.path(), kAudioModuleFileName},
        {"a library the module needs", KESTRAVA_AUDIO_MODULE_MISSING_LIBRARY_DIR, "libkestrava-absent-codec.so"},
    };
    const auto objects = testing::chapterObjects();
    ASSERT_FALSE(objects.empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        runtime::OleContainer ole(nullptr, runtime::ControlIdentity{});
        ole.setObjectData(objects.front().compoundFile);
        ole.player()->setPlaybackFactory(playbackFromModule({c.directory}));
        ole.resize(30, 30);
        ole.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ole));
        EXPECT_EQ(ole.player()->state(), State::Loaded);

        ::testing::internal::CaptureStderr();
        QTest::mouseDClick(&ole, Qt::LeftButton);
        QTest::mouseDClick(&ole, Qt::LeftButton);
        const QString said = QString::fromStdString(::testing::internal::GetCapturedStderr());

        EXPECT_EQ(ole.player()->state(), State::NotPlayable);
        EXPECT_TRUE(ole.toolTip().startsWith("Cannot play the recording: ")) << ole.toolTip().toStdString();
        EXPECT_TRUE(ole.toolTip().contains(c.missing)) << ole.toolTip().toStdString();
        EXPECT_EQ(said.count(QCoreApplication::applicationName() + ": cannot play the recording: "), 1)
            << said.toStdString();
        EXPECT_EQ(said.count('\n'), 1) << said.toStdString();
        EXPECT_TRUE(said.contains(c.missing)) << said.toStdString();
    }
}

}  // namespace
}  // namespace kestrava::audio

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    kestrava::audio::testing::PrivateSoundServer server;
    kestrava::audio::testing::server = &server;
    return RUN_ALL_TESTS();
}

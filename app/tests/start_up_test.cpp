// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Starting the program: where there is no graphical display, with the
// start-up benchmark's hook that ends it after its first paint, without
// loading its audio layer until a recording is played, and on a Wayland
// compositor (a headless Weston), where its window carries the desktop
// entry's name.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "runtime/first_paint_exit.h"

namespace {

TEST(StartUp, WithoutADisplaySaysSoInOneLineAndEndsWithStatusOne) {
    struct Case {
        const char* what;
        QStringList set;  // NAME=VALUE pairs; DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are unset otherwise
    };
    const Case cases[] = {
        {"no display named", {}},
        {"a display that cannot be opened", {"DISPLAY=:7413", "QT_QPA_PLATFORM=xcb"}},
        {"an empty display name", {"DISPLAY=", "WAYLAND_DISPLAY="}},
    };
    for (const Case& c : cases) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
        for (const QString& pair : c.set) env.insert(pair.section('=', 0, 0), pair.section('=', 1));
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(KESTRAVA_PROGRAM, {});
        ASSERT_TRUE(program.waitForFinished(20000)) << c.what;
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << c.what << ": no core dump";
        EXPECT_EQ(program.exitCode(), 1) << c.what;
        const QString said = QString::fromLocal8Bit(program.readAllStandardError());
        EXPECT_EQ(said.count('\n'), 1) << c.what << ": " << said.toStdString();
        EXPECT_TRUE(said.contains("DISPLAY") && said.contains("WAYLAND_DISPLAY")) << said.toStdString();
        // In English and in the book's Arabic.
        EXPECT_TRUE(said.contains("needs a graphical display")) << said.toStdString();
        EXPECT_TRUE(said.contains(QRegularExpression(QStringLiteral("[\\x{0621}-\\x{064A}]")))) << said.toStdString();
        EXPECT_TRUE(program.readAllStandardOutput().isEmpty()) << c.what;
    }
}

// Runs `path` offscreen until its first paint, with `set` added to the
// environment; gives its standard error, or fails.
QString runToFirstPaint(const QString& path, const QStringList& set = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert(kestrava::runtime::kExitAfterFirstPaintVariable, "1");
    for (const QString& pair : set) env.insert(pair.section('=', 0, 0), pair.section('=', 1));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(path, {});
    const bool ended = program.waitForFinished(20000);
    const QString said = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_TRUE(ended) << "the hook never ended the program";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << said.toStdString();
    return said;
}

TEST(StartUp, WithTheFirstPaintHookEndsWithStatusZeroOnceTheMenuIsShown) { runToFirstPaint(KESTRAVA_PROGRAM); }

TEST(StartUp, LoadsNoAudioLibraryBeforeARecordingIsPlayed) {
    // The dynamic loader names every file it opens.
    const QString opened = runToFirstPaint(KESTRAVA_PROGRAM, {"LD_DEBUG=files"});
    ASSERT_TRUE(opened.contains("file=libQt6Widgets.so")) << "the loader said nothing";
    for (const char* library : {"kestrava-audio", "libQt6Multimedia", "libavcodec", "libavutil", "libswresample"})
        EXPECT_FALSE(opened.contains(QRegularExpression(QStringLiteral("file=\\S*") + library))) << library;
}

TEST(StartUp, StartsWhereItsAudioModuleIsNotInstalled) {
    const QTemporaryDir dir;
    const QString copy = dir.filePath("kestrava");
    ASSERT_TRUE(QFile::copy(KESTRAVA_PROGRAM, copy));
    runToFirstPaint(copy);
}

TEST(StartUp, OnAWaylandCompositorItsWindowCarriesTheDesktopEntrysName) {
    const QString weston = QStandardPaths::findExecutable("weston");
    if (weston.isEmpty()) GTEST_SKIP() << "weston is not installed";
    const QTemporaryDir runtimeDir;  // mode 0700, as Wayland wants it
    const QString socket = QStringLiteral("kestrava-test");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
    env.insert("XDG_RUNTIME_DIR", runtimeDir.path());

    QProcess compositor;
    compositor.setProcessEnvironment(env);
    compositor.setProcessChannelMode(QProcess::MergedChannels);
    compositor.start(weston, {"--backend=headless-backend.so", "--socket=" + socket, "--idle-time=0"});
    const bool listening = QTest::qWaitFor([&] { return QFile::exists(runtimeDir.filePath(socket)); }, 15000);
    if (!listening) {
        compositor.kill();
        compositor.waitForFinished();
        FAIL() << "weston did not start:\n" << compositor.readAll().toStdString();
    }

    // The client side of the protocol on standard error names the window's app id.
    env.insert("WAYLAND_DISPLAY", socket);
    env.insert("QT_QPA_PLATFORM", "wayland");
    env.insert("WAYLAND_DEBUG", "client");
    env.insert(kestrava::runtime::kExitAfterFirstPaintVariable, "1");
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(KESTRAVA_PROGRAM, {});
    const bool ended = program.waitForFinished(20000);
    const QString said = QString::fromLocal8Bit(program.readAllStandardError());
    compositor.terminate();
    compositor.waitForFinished(5000);
    if (said.contains("Could not find the Qt platform plugin \"wayland\""))
        GTEST_SKIP() << "Qt's Wayland platform plugin (qt6-wayland) is not installed";
    ASSERT_TRUE(ended) << "the program did not end after its first paint";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << said.right(2000).toStdString();
    EXPECT_TRUE(said.contains("set_app_id(\"" KESTRAVA_APP_ID "\")")) << said.right(2000).toStdString();
}

}  // namespace

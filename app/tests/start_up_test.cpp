// Starting the program: where there is no graphical display, with the
// start-up benchmark's hook that ends it after its first paint, and without
// loading its audio layer until a recording is played.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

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

}  // namespace

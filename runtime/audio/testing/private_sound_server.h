// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A sound server of the test's own: PulseAudio with one null sink, on a
// socket in a temporary directory, so that playback runs through a real
// audio output on a machine without sound hardware or a user session. The
// server ends with the object.

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

namespace kestrava::audio::testing {

class PrivateSoundServer {
public:
    // Starts the server and points this process's sound clients at it; check
    // running() (or why()) afterwards. Must come before Qt Multimedia first
    // looks for audio devices.
    PrivateSoundServer() {
        const QString program = QStandardPaths::findExecutable("pulseaudio");
        if (program.isEmpty()) {
            why_ = "pulseaudio is not installed";
            return;
        }
        const QString socket = dir_.filePath("native");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", dir_.path());
        env.insert("HOME", dir_.path());
        server_.setProcessEnvironment(env);
        server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server_.start(program, {"--daemonize=no", "-n", "--exit-idle-time=-1", "--log-level=error",
                                "--load=module-null-sink sink_name=silence",
                                "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket});
        for (int waited = 0; waited < 100 && !QFileInfo::exists(socket); ++waited) {
            if (server_.state() == QProcess::NotRunning) break;
            QThread::msleep(50);
        }
        if (!QFileInfo::exists(socket)) {
            why_ = "pulseaudio did not start";
            return;
        }
        qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
        running_ = true;
    }
    ~PrivateSoundServer() {
        server_.terminate();
        if (!server_.waitForFinished(3000)) server_.kill();
        server_.waitForFinished(1000);
    }
    PrivateSoundServer(const PrivateSoundServer&) = delete;
    PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;

    bool running() const { return running_; }
    const QString& why() const { return why_; }

private:
    QTemporaryDir dir_;
    QProcess server_;
    bool running_ = false;
    QString why_;
};

}  // namespace kestrava::audio::testing

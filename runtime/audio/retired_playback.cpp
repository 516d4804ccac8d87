// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/audio/retired_playback.h"

#include <QCoreApplication>
#include <QObject>

namespace kestrava::audio {

namespace {

// Holds a playback until its deferred deletion; a child of the application,
// so one still waiting when the application goes is destroyed with it.
class RetiredPlayback final : public QObject {
public:
    explicit RetiredPlayback(std::unique_ptr<Playback> playback)
        : QObject(QCoreApplication::instance()), playback_(std::move(playback)) {}

private:
    std::unique_ptr<Playback> playback_;
};

}  // namespace

void retireLater(std::unique_ptr<Playback> playback) {
    if (!playback) return;
    // Without an application there is no event loop, and no window either.
    if (!QCoreApplication::instance()) return;
    (new RetiredPlayback(std::move(playback)))->deleteLater();
}

}  // namespace kestrava::audio

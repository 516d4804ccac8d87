// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Where the player sends its sound: an audio output that pulls PCM from a
// source device in the format it states. The player talks only to this
// interface, so tests can put an in-process sink in place of the device.

#include <QAudioFormat>
#include <QObject>

#include "runtime/audio/failure.h"

class QIODevice;

namespace kestrava::audio {

class AudioSink : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The PCM format the sink plays; the player converts to it.
    virtual QAudioFormat format() const = 0;
    // Starts pulling from `source`, which stays alive until stop() or finished().
    virtual void start(QIODevice* source) = 0;
    // Stops at once and drops whatever is buffered; no signal follows.
    virtual void stop() = 0;

signals:
    // The source reached its end and everything taken from it has been played.
    void finished();
    // Playback broke off; `what` says why.
    void failed(const kestrava::audio::Failure& what);
};

// The format the recordings are decoded to: 8000 samples per second, mono, 16-bit.
QAudioFormat recordingFormat();

}  // namespace kestrava::audio

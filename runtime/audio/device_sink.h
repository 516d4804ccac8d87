// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The audio sink on the system's default audio output, through Qt
// Multimedia's QAudioSink in pull mode: the sink's own timer takes PCM from
// the source on the thread it lives on, so nothing blocks the window.

#include <memory>

#include <QAudioDevice>
#include <QString>

#include "runtime/audio/audio_sink.h"

class QAudioSink;

namespace kestrava::audio {

class DeviceSink : public AudioSink {
    Q_OBJECT
public:
    DeviceSink(const QAudioDevice& device, const QAudioFormat& format, QObject* parent = nullptr);
    ~DeviceSink() override;

    QAudioFormat format() const override { return format_; }
    void start(QIODevice* source) override;
    void stop() override;

private:
    void onStateChanged();

    QAudioFormat format_;
    QAudioSink* sink_ = nullptr;  // child of this
    QIODevice* source_ = nullptr;
    unsigned playing_ = 0;  // counts start() calls
};

// The format to open `device` in: the recordings' own when the device takes
// it, else the device's preferred format (the player then converts).
QAudioFormat playbackFormat(const QAudioDevice& device);

// A sink on the default audio output, or nothing with `whyNot` saying what failed.
std::unique_ptr<AudioSink> openDeviceSink(Failure& whyNot);

}  // namespace kestrava::audio

// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/audio/device_sink.h"

#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QTimer>

namespace kestrava::audio {

namespace {

Failure describe(QAudio::Error error) {
    switch (error) {
        case QAudio::OpenError: return QT_TRANSLATE_NOOP("RecordingFailure", "the audio output could not be opened");
        case QAudio::IOError: return QT_TRANSLATE_NOOP("RecordingFailure", "the audio output stopped taking data");
        case QAudio::UnderrunError: return QT_TRANSLATE_NOOP("RecordingFailure", "the audio output ran out of data");
        case QAudio::FatalError: return QT_TRANSLATE_NOOP("RecordingFailure", "the audio output failed");
        case QAudio::NoError: break;
    }
    return QT_TRANSLATE_NOOP("RecordingFailure", "the audio output stopped");
}

}  // namespace

QAudioFormat recordingFormat() {
    QAudioFormat format;
    format.setSampleRate(8000);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

QAudioFormat playbackFormat(const QAudioDevice& device) {
    const QAudioFormat own = recordingFormat();
    if (device.isFormatSupported(own)) return own;
    return device.preferredFormat();
}

DeviceSink::DeviceSink(const QAudioDevice& device, const QAudioFormat& format, QObject* parent)
    : AudioSink(parent), format_(format), sink_(new QAudioSink(device, format, this)) {
    connect(sink_, &QAudioSink::stateChanged, this, &DeviceSink::onStateChanged);
}

DeviceSink::~DeviceSink() { stop(); }

void DeviceSink::start(QIODevice* source) {
    stop();
    ++playing_;
    source_ = source;
    sink_->start(source);
}

void DeviceSink::stop() {
    // Forget the source first so that the state change that stop() causes
    // reports nothing.
    source_ = nullptr;
    if (sink_->state() != QAudio::StoppedState) sink_->stop();
}

void DeviceSink::onStateChanged() {
    if (!source_) return;
    const QAudio::State state = sink_->state();
    const bool ended = state == QAudio::IdleState && source_->atEnd();
    const bool broken = state == QAudio::StoppedState && sink_->error() != QAudio::NoError;
    // Idle before the source's end is an underrun: the sink pulls again.
    if (!ended && !broken) return;
    // Reported from the event loop, not from inside the sink's own signal, so
    // the player may stop and restart the sink; a playing started in between
    // makes the report stale.
    const Failure what = broken ? describe(sink_->error()) : Failure();
    const unsigned playing = playing_;
    QTimer::singleShot(0, this, [this, playing, ended, what] {
        if (playing != playing_ || !source_) return;
        source_ = nullptr;
        if (ended)
            emit finished();
        else
            emit failed(what);
    });
}

std::unique_ptr<AudioSink> openDeviceSink(Failure& whyNot) {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        whyNot = QT_TRANSLATE_NOOP("RecordingFailure", "no audio output device");
        return nullptr;
    }
    const QAudioFormat format = playbackFormat(device);
    if (!format.isValid()) {
        whyNot = Failure(QT_TRANSLATE_NOOP("RecordingFailure", "the audio output states no usable format"), {},
                         device.description());
        return nullptr;
    }
    return std::make_unique<DeviceSink>(device, format);
}

}  // namespace kestrava::audio

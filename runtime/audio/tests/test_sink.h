// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// An in-process audio sink for tests: pulls from the source like a device
// would (a piece per turn of the event loop, or only when asked) and keeps
// everything it was given, in a log that outlives the sink.

#include <functional>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QIODevice>
#include <QTimer>

#include "runtime/audio/audio_module.h"
#include "runtime/audio/audio_sink.h"
#include "runtime/audio/recording_playback.h"

namespace kestrava::audio::testing {

struct SinkLog {
    int starts = 0;
    int stops = 0;
    bool destroyed = false;
    std::vector<QByteArray> playings;  // what each start() received, in order
    bool playing() const { return starts > 0 && !destroyed && active; }
    bool active = false;
    // Runs as the sink is destroyed (an output closing may run an event loop then).
    std::function<void()> whenDestroyed;
};

class TestSink : public AudioSink {
public:
    enum class Pull { EveryTurn, OnRequest };

    TestSink(std::shared_ptr<SinkLog> log, QAudioFormat format = recordingFormat(), Pull pulling = Pull::EveryTurn)
        : log_(std::move(log)), format_(format) {
        timer_.setInterval(0);
        connect(&timer_, &QTimer::timeout, this, [this] { pull(kPiece); });
        autoPull_ = pulling == Pull::EveryTurn;
    }
    ~TestSink() override {
        log_->destroyed = true;
        if (log_->whenDestroyed) log_->whenDestroyed();
    }

    QAudioFormat format() const override { return format_; }
    void start(QIODevice* source) override {
        source_ = source;
        ++log_->starts;
        log_->active = true;
        log_->playings.emplace_back();
        if (autoPull_) timer_.start();
    }
    void stop() override {
        ++log_->stops;
        log_->active = false;
        source_ = nullptr;
        timer_.stop();
    }

    // Takes up to `bytes` from the source; at the source's end reports that
    // everything was played.
    void pull(qint64 bytes) {
        if (!source_) return;
        QByteArray piece(bytes, Qt::Uninitialized);
        const qint64 n = source_->read(piece.data(), bytes);
        if (n > 0) log_->playings.back().append(piece.constData(), n);
        if (n <= 0 && source_->atEnd()) {
            source_ = nullptr;
            log_->active = false;
            timer_.stop();
            emit finished();
        }
    }
    void breakOff(const Failure& what) {
        source_ = nullptr;
        log_->active = false;
        timer_.stop();
        emit failed(what);
    }

    static constexpr qint64 kPiece = 4096;

private:
    std::shared_ptr<SinkLog> log_;
    QAudioFormat format_;
    QIODevice* source_ = nullptr;
    QTimer timer_;
    bool autoPull_ = true;
};

// A sink factory for RecordingPlayer::setSinkFactory that hands out test
// sinks writing to `log` (and remembers the last one in `*last` when given).
inline auto testSinks(std::shared_ptr<SinkLog> log, QAudioFormat format = recordingFormat(),
                      TestSink::Pull pull = TestSink::Pull::EveryTurn, TestSink** last = nullptr) {
    return [=](Failure&) -> std::unique_ptr<AudioSink> {
        auto sink = std::make_unique<TestSink>(log, format, pull);
        if (last) *last = sink.get();
        return sink;
    };
}

// Playbacks for ListeningPlayer::setPlaybackFactory from the audio layer
// linked into the test, playing through the sinks `sinks` gives.
inline PlaybackFactory playingThrough(RecordingPlayer::SinkFactory sinks) {
    return [sinks = std::move(sinks)](kestrava::Bytes compoundFile, Failure&) -> std::unique_ptr<Playback> {
        return std::make_unique<RecordingPlayback>(compoundFile, sinks);
    };
}

}  // namespace kestrava::audio::testing

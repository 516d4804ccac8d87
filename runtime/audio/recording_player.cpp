// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/audio/recording_player.h"

#include <algorithm>

#include "media/sound_object.h"
#include "runtime/audio/audio_sink.h"
#include "runtime/audio/decoded_recording.h"
#include "runtime/audio/device_sink.h"
#include "runtime/audio/failure_report.h"
#include "runtime/audio/pcm_converter.h"
#include "runtime/audio/pcm_stream.h"
#include "runtime/audio/recording_object.h"

namespace kestrava::audio {

namespace {

// Decoded before the sink starts: about a second of sound, well under a
// millisecond of work.
constexpr std::size_t kFirstBlocks = 16;
// Decoded per turn of the event loop afterwards: four seconds of sound.
constexpr std::size_t kBlocksPerStep = 64;

}  // namespace

RecordingPlayer::RecordingPlayer(kestrava::Bytes compoundFile, QObject* parent)
    : RecordingPlayer(compoundFile, openDeviceSink, parent) {}

RecordingPlayer::RecordingPlayer(kestrava::Bytes compoundFile, SinkFactory sinkFactory, QObject* parent)
    : QObject(parent), sinkFactory_(std::move(sinkFactory)) {
    // With interval 0, one decode step runs on each turn of the event loop, after the pending
    // events, so decoding never holds up the window.
    decodeTimer_.setInterval(0);
    connect(&decodeTimer_, &QTimer::timeout, this, &RecordingPlayer::decodeStep);

    RecordingObject opened = openRecordingObject(compoundFile);
    object_ = std::move(opened.object);
    // In the NotPlayable state `decoded_` stays null; activate returns before touching it, and the
    // decode timer is never started.
    if (!opened.failure.isEmpty()) {
        failure_ = opened.failure;
        state_ = State::NotPlayable;
        return;
    }
    decoded_ = std::make_unique<DecodedRecording>(object_->recording);
}

// The sink is stopped before `stream_`, which it reads from, is destroyed along with the other
// members.
RecordingPlayer::~RecordingPlayer() {
    decodeTimer_.stop();
    if (sink_) sink_->stop();
}

void RecordingPlayer::setSinkFactory(SinkFactory factory) {
    sinkFactory_ = std::move(factory);
    // Dropping the sink makes the next activation ask the new factory, since a sink is only made
    // when there is none.
    if (sink_) {
        endPlaying();
        sink_.reset();
        if (state_ == State::Playing) setState(State::Loaded);
    }
}

std::uint32_t RecordingPlayer::playingTimeMs() const {
    return object_ ? object_->recording.playingTimeMs() : 0;
}

std::uint32_t RecordingPlayer::positionMs() const {
    if (state_ != State::Playing || !playing_.isValid()) return 0;
    // Position is wall time, capped at the playing time: after 7 s of a 5-second recording it
    // reads 5000 until the sink's finished signal moves the state to Loaded.
    return static_cast<std::uint32_t>(std::min<qint64>(playing_.elapsed(), playingTimeMs()));
}

void RecordingPlayer::activate() {
    if (state_ == State::NotPlayable) {
        sayOnce(failure_);
        return;
    }
    // Decoded samples are kept, so a second activation replays them without decoding again.
    endPlaying();  // a second activation starts again from the start

    if (!sink_) {
        Failure whyNot;
        sink_ = sinkFactory_ ? sinkFactory_(whyNot) : nullptr;
        // The sink's signals are connected only when it is made, so reusing it never connects them
        // twice.
        if (!sink_) {
            fail(whyNot.isEmpty() ? Failure(QT_TRANSLATE_NOOP("RecordingFailure", "no audio output")) : whyNot);
            return;
        }
        connect(sink_.get(), &AudioSink::finished, this, [this] {
            endPlaying();
            setState(State::Loaded);
        });
        connect(sink_.get(), &AudioSink::failed, this, &RecordingPlayer::fail);
    }

    std::unique_ptr<PcmConverter> converter;
    // A converter is made only when the formats differ, and the new stream owns it.
    if (sink_->format() != recordingFormat()) {
        Failure whyNot;
        converter = PcmConverter::create(sink_->format(), whyNot);
        if (!converter) {
            fail(whyNot);
            return;
        }
    }

    // Only the first activation decodes here, so that the sink has sound before it starts.
    if (decoded_->samples().empty() && !decoded_->complete()) {
        if (auto error = decoded_->decodeMore(kFirstBlocks)) {
            fail(Failure(QT_TRANSLATE_NOOP("RecordingFailure", "the recording cannot be decoded"), {},
                         QString::fromStdString(*error)));
            return;
        }
    }
    // The stream refers to `*decoded_`, which outlives it: endPlaying drops the stream, and
    // `stream_` is destroyed before `decoded_`.
    stream_ = std::make_unique<PcmStream>(*decoded_, std::move(converter));
    sink_->start(stream_.get());
    playing_.start();
    setState(State::Playing);
    // The timer runs only while some of the recording is left to decode.
    if (!decoded_->complete()) decodeTimer_.start();
}

void RecordingPlayer::stop() {
    // Stopping outside Playing does nothing, so NotPlayable is kept.
    if (state_ != State::Playing) return;
    endPlaying();
    setState(State::Loaded);
}

void RecordingPlayer::decodeStep() {
    if (auto error = decoded_->decodeMore(kBlocksPerStep)) {
        fail(Failure(QT_TRANSLATE_NOOP("RecordingFailure", "the recording cannot be decoded"), {},
                         QString::fromStdString(*error)));
        return;
    }
    if (decoded_->complete()) decodeTimer_.stop();
    // moreDecoded emits readyRead, so a sink that had run short reads again.
    if (stream_) stream_->moreDecoded();
}

void RecordingPlayer::endPlaying() {
    // The sink holds a raw pointer to the stream, so it must stop before the stream is destroyed.
    if (sink_) sink_->stop();
    stream_.reset();
}

void RecordingPlayer::fail(const Failure& what) {
    decodeTimer_.stop();
    endPlaying();
    // The failure is stored before the state changes, so listeners that read failure() on
    // NotPlayable see it.
    failure_ = what;
    sayOnce(what);
    setState(State::NotPlayable);
}

void RecordingPlayer::setState(State state) {
    // Repeated states emit nothing, so listeners see each change only once.
    if (state_ == state) return;
    state_ = state;
    emit stateChanged(state);
}

}  // namespace kestrava::audio

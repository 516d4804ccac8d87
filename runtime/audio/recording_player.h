// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Plays the recording of an embedded sound object: activation decodes the
// first blocks, hands them to the audio sink at once and decodes the rest
// in small steps on the event loop while the sink plays, so the window never
// waits. The decoded samples are kept for the life of the player; the
// player lives as long as the control that owns it, so unloading the window
// stops the sound at once.
//
// States: Loaded (nothing plays), Playing, NotPlayable (the object, the
// recording, its decoding or the audio output failed; said once on standard
// error, and activation does nothing more).

#include <functional>
#include <memory>

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include "base/bytes.h"
#include "runtime/audio/playback.h"

namespace kestrava::media {
struct SoundObject;
}

namespace kestrava::audio {

class AudioSink;
class DecodedRecording;
class PcmStream;

class RecordingPlayer : public QObject {
    Q_OBJECT
public:
    using State = PlaybackState;

    // Gives a sink to play through, or nothing with `whyNot` saying why.
    using SinkFactory = std::function<std::unique_ptr<AudioSink>(Failure& whyNot)>;

    // Opens the sound object from its compound file; the player keeps its own
    // copy of the recording, so the file need not outlive the constructor.
    explicit RecordingPlayer(kestrava::Bytes compoundFile, QObject* parent = nullptr);
    // The same with the sink factory given at once.
    RecordingPlayer(kestrava::Bytes compoundFile, SinkFactory sinkFactory, QObject* parent = nullptr);
    ~RecordingPlayer() override;

    // Where the sound goes; the default opens the system's audio output on the
    // first activation. Takes effect on the next activation.
    void setSinkFactory(SinkFactory factory);

    State state() const { return state_; }
    // Why the recording cannot be heard (empty while it can).
    const Failure& failure() const { return failure_; }
    // The recording's playing time in milliseconds (0 when the object failed to open).
    std::uint32_t playingTimeMs() const;
    // How far the recording has played, in milliseconds from its start, as
    // the time since playing began (0 while it does not play).
    std::uint32_t positionMs() const;

public slots:
    // Plays the whole recording from its first sample; while it is playing,
    // starts it again from the start.
    void activate();
    // Stops at once; nothing more is heard.
    void stop();

signals:
    void stateChanged(kestrava::audio::RecordingPlayer::State state);

private:
    void decodeStep();
    void fail(const Failure& what);
    void setState(State state);
    void endPlaying();

    std::unique_ptr<media::SoundObject> object_;
    std::unique_ptr<DecodedRecording> decoded_;
    SinkFactory sinkFactory_;
    std::unique_ptr<AudioSink> sink_;
    std::unique_ptr<PcmStream> stream_;
    QTimer decodeTimer_;
    QElapsedTimer playing_;
    State state_ = State::Loaded;
    Failure failure_;
};

}  // namespace kestrava::audio

// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Plays the recording of an embedded sound object: the whole of it, or a
// plan of spans, silences and rounds at a chosen speed. Playing decodes what
// the plan needs first, hands it to the audio sink at once and decodes the
// rest in small steps on the event loop while the sink plays, so the window
// never waits. The decoded samples are kept for the life of the player; the
// player lives as long as the control that owns it, so unloading the window
// stops the sound at once.
//
// The one state machine of playback: Loaded (nothing plays), Playing,
// Paused (the sink holds its sound; resuming goes on where it was),
// NotPlayable (the object, the recording, its decoding or the audio output
// failed; said once on standard error, and playing does nothing more).

#include <functional>
#include <memory>

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include "base/bytes.h"
#include "runtime/audio/play_plan.h"
#include "runtime/audio/playback.h"

namespace kestrava::media {
struct SoundObject;
}

namespace kestrava::audio {

class AudioSink;
class DecodedRecording;
class PlanStream;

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
    // Where the plan being played is, by the time it has played (paused
    // time not counted); a default position while nothing plays.
    PlanPosition position() const;
    // The point of the recording being heard, in milliseconds from its start
    // (0 while nothing plays).
    std::uint32_t positionMs() const;
    double speed() const { return speed_; }

public slots:
    // Readies playing ahead: opens the audio output (quietly: a failure is
    // said by the next start) and decodes the whole recording in steps on the
    // event loop, so that a later verse starts as soon as an early one.
    void prepare();
    // Plays the whole recording from its first sample; while it is playing,
    // starts it again from the start.
    void activate();
    // Plays `plan` from its start, in place of whatever plays.
    void play(const PlayPlan& plan);
    void pause();
    void resume();
    // Stops at once; nothing more is heard.
    void stop();
    // The speed from the next start on (1: as recorded), the pitch kept.
    void setSpeed(double speed) { speed_ = speed > 0 ? speed : 1.0; }

signals:
    void stateChanged(kestrava::audio::RecordingPlayer::State state);

private:
    // Opens the sink when there is none; false with `whyNot` when it cannot be.
    bool openSink(Failure& whyNot);
    bool decodeAhead(const PlayPlan& plan);
    void decodeStep();
    void fail(const Failure& what);
    void setState(State state);
    void endPlaying();
    std::uint64_t playedMs() const;

    std::unique_ptr<media::SoundObject> object_;
    std::unique_ptr<DecodedRecording> decoded_;
    SinkFactory sinkFactory_;
    std::unique_ptr<AudioSink> sink_;
    std::unique_ptr<PlanStream> stream_;
    QTimer decodeTimer_;
    PlayPlan plan_;
    double speed_ = 1.0;
    double playingSpeed_ = 1.0;  // of the plan being played
    QElapsedTimer playing_;      // since the last start or resume
    std::uint64_t playedBefore_ = 0;  // played before the last resume
    State state_ = State::Loaded;
    Failure failure_;
};

}  // namespace kestrava::audio

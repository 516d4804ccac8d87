// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The player of a listening control, as the windows see it. It knows the
// control's sound object as read when the window loads (whether it can be
// played, and the recording's playing time), so that an object that cannot
// be played shows so at once;
// the audio layer itself (decoding and output) is opened only on the first
// playing, from the audio module. Until then nothing of the audio libraries
// is loaded.
//
// Its state is the playback's, whose player is the one state machine of
// playing (Loaded, Playing, Paused, NotPlayable); before a playback is open,
// or once it is let go, the player is Loaded, or NotPlayable when the object
// or the audio module failed (said once on standard error; playing then does
// nothing more).

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <QObject>
#include <QString>

#include "base/bytes.h"
#include "runtime/audio/audio_module.h"
#include "runtime/audio/play_plan.h"
#include "runtime/audio/playback.h"
#include "runtime/audio/recording_object.h"

namespace kestrava::audio {

class ListeningPlayer : public QObject {
    Q_OBJECT
public:
    using State = PlaybackState;

    // The sound object in `compoundFile`, as `opened` read it; the player
    // keeps a view of the bytes, which must outlive it (only they are handed
    // to the audio layer, which reads the object on its side).
    ListeningPlayer(kestrava::Bytes compoundFile, const RecordingObject& opened, QObject* parent = nullptr);
    // The same, reading the object itself.
    explicit ListeningPlayer(kestrava::Bytes compoundFile, QObject* parent = nullptr);
    ~ListeningPlayer() override;

    // Where the playback comes from, and what readies the audio layer ahead
    // of an activation; the default is the audio module beside the
    // executable, loaded ahead on a worker thread. Stops what plays; takes
    // effect on the next activation.
    void setPlaybackFactory(PlaybackFactory factory, Preparation prepare = {});

    State state() const;
    // Why the recording cannot be heard (empty while it can).
    Failure failure() const;
    // The recording's playing time in milliseconds (0 when the object failed to open).
    std::uint32_t playingTimeMs() const { return playingTimeMs_; }
    // How far the recording has played, in milliseconds from its start (0 while it does not play).
    std::uint32_t positionMs() const;
    // Where the plan being played is (a default position while nothing plays).
    PlanPosition position() const;
    // The speed of every playing from the next on (1: as recorded), the pitch kept.
    void setSpeed(double speed);
    double speed() const { return speed_; }

public slots:
    // The reader is about to play (the first press of a double click):
    // readies the audio layer ahead, once, without waiting for it.
    void prepare();
    // The reader may play soon (a window with this control is shown): readies
    // the audio layer as prepare() does and then, once it is loaded, opens
    // the playback and readies it too (its audio output opened, its recording
    // decoded in steps on the event loop), so that a verse deep in the
    // recording starts as soon as the first.
    void readyAhead();
    // Plays the whole recording from its first sample; while it is playing,
    // starts it again from the start.
    void activate();
    // Plays `plan` from its start, in place of whatever plays.
    void play(const PlayPlan& plan);
    // Holds the sound, and goes on where it was.
    void pause();
    void resume();
    // Stops at once; nothing more is heard.
    void stop();
    // Stops and lets the playback go, with its audio output: the window that
    // holds the control is going. The output is closed from the event loop
    // once the window is gone; a later activation opens a new playback.
    void release();

signals:
    void stateChanged(kestrava::audio::PlaybackState state);

private:
    // The playback, opened on first use; nothing when it cannot be.
    Playback* opened();
    void adopt(std::unique_ptr<Playback> playback);
    void layerLoaded();
    void letPlaybackGo();
    void announce(State before);

    kestrava::Bytes compoundFile_;
    std::uint32_t playingTimeMs_ = 0;
    Failure objectFailure_;  // why the object itself cannot be played
    Failure openFailure_;    // why no playback could be opened
    PlaybackFactory factory_;
    Preparation prepare_;
    bool preparing_ = false;    // the layer is being readied, or is ready
    bool layerLoaded_ = false;
    bool readyAhead_ = false;   // open the playback as soon as the layer is loaded
    unsigned factories_ = 0;    // counts factories given, so that a late readiness of an earlier one is ignored
    std::unique_ptr<Playback> playback_;
    double speed_ = 1.0;
};

}  // namespace kestrava::audio

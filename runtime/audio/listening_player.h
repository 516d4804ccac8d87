// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The player of a listening control, as the windows see it. It reads the
// control's sound object when the window loads, so that an object that
// cannot be played shows so at once, and knows the recording's playing time;
// the audio layer itself (decoding and output) is opened only on the first
// activation, from the audio module. Until then nothing of the audio
// libraries is loaded.
//
// States as the playback's: Loaded, Playing, NotPlayable (the object, the
// audio module, the decoding or the output failed; said once on standard
// error, and activation does nothing more).

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <QObject>
#include <QString>

#include "base/bytes.h"
#include "runtime/audio/audio_module.h"
#include "runtime/audio/playback.h"

namespace kestrava::audio {

class ListeningPlayer : public QObject {
    Q_OBJECT
public:
    using State = PlaybackState;

    // Reads the sound object from its compound file; the player keeps its own
    // copy of the file, so the bytes need not outlive the constructor.
    explicit ListeningPlayer(kestrava::Bytes compoundFile, QObject* parent = nullptr);
    ~ListeningPlayer() override;

    // Where the playback comes from, and what readies it ahead of an
    // activation; the default is the audio module beside the executable,
    // loaded ahead on a worker thread. Stops what plays; takes effect on the
    // next activation.
    void setPlaybackFactory(PlaybackFactory factory, std::function<void()> prepare = {});

    State state() const { return state_; }
    // Why the recording cannot be heard (empty while it can).
    const Failure& failure() const { return failure_; }
    // The recording's playing time in milliseconds (0 when the object failed to open).
    std::uint32_t playingTimeMs() const { return playingTimeMs_; }
    // How far the recording has played, in milliseconds from its start (0 while it does not play).
    std::uint32_t positionMs() const;

public slots:
    // The reader is about to activate (the first press of a double click):
    // readies the audio layer ahead, once, without waiting for it.
    void prepare();
    // Plays the whole recording from its first sample; while it is playing,
    // starts it again from the start.
    void activate();
    // Stops at once; nothing more is heard.
    void stop();
    // Stops and lets the playback go, with its audio output: the window that
    // holds the control is going. The output is closed from the event loop
    // once the window is gone; a later activation opens a new playback.
    void release();

signals:
    void stateChanged(kestrava::audio::PlaybackState state);

private:
    void letPlaybackGo();
    void onPlaybackState(State state);
    void setState(State state);

    std::vector<std::uint8_t> compoundFile_;
    std::uint32_t playingTimeMs_ = 0;
    bool objectPlayable_ = false;
    PlaybackFactory factory_;
    std::function<void()> prepare_;
    std::unique_ptr<Playback> playback_;
    State state_ = State::Loaded;
    Failure failure_;
};

}  // namespace kestrava::audio

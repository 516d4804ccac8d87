// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/audio/listening_player.h"

#include <utility>

#include "runtime/audio/failure_report.h"
#include "runtime/audio/recording_object.h"
#include "runtime/audio/retired_playback.h"

namespace kestrava::audio {

ListeningPlayer::ListeningPlayer(kestrava::Bytes compoundFile, QObject* parent)
    : QObject(parent), compoundFile_(compoundFile.begin(), compoundFile.end()),
      factory_(playbackFromModule()),
      prepare_([] { preloadAudioModule(); }) {
    const RecordingObject opened = openRecordingObject(compoundFile);
    if (opened.object) playingTimeMs_ = opened.object->recording.playingTimeMs();
    objectPlayable_ = opened.failure.isEmpty();
    if (!objectPlayable_) {
        failure_ = opened.failure;
        state_ = State::NotPlayable;
    }
}

// Never destroyed here: this player goes with its window's widgets.
ListeningPlayer::~ListeningPlayer() { letPlaybackGo(); }

void ListeningPlayer::setPlaybackFactory(PlaybackFactory factory, std::function<void()> prepare) {
    factory_ = std::move(factory);
    prepare_ = std::move(prepare);
    letPlaybackGo();
    if (objectPlayable_) {
        failure_ = {};
        setState(State::Loaded);
    }
}

std::uint32_t ListeningPlayer::positionMs() const { return playback_ ? playback_->positionMs() : 0; }

void ListeningPlayer::prepare() {
    if (playback_ || state_ == State::NotPlayable || !prepare_) return;
    std::exchange(prepare_, {})();
}

void ListeningPlayer::activate() {
    // Once open, the playback plays and says its own failures.
    if (playback_) {
        playback_->activate();
        return;
    }
    if (state_ == State::NotPlayable) {
        sayOnce(failure_);
        return;
    }
    Failure whyNot;
    playback_ = factory_ ? factory_(compoundFile_, whyNot) : nullptr;
    if (!playback_) {
        failure_ = whyNot.isEmpty() ? Failure(QT_TRANSLATE_NOOP("RecordingFailure", "there is no audio layer")) : whyNot;
        sayOnce(failure_);
        setState(State::NotPlayable);
        return;
    }
    playback_->setStateListener([this](State state) { onPlaybackState(state); });
    // A playback may find at once that it cannot play; activating it says so.
    onPlaybackState(playback_->state());
    playback_->activate();
}

void ListeningPlayer::stop() {
    if (playback_) playback_->stop();
}

void ListeningPlayer::release() {
    letPlaybackGo();
    if (state_ == State::Playing) setState(State::Loaded);
}

void ListeningPlayer::letPlaybackGo() {
    if (!playback_) return;
    // Its listener points back here; nothing of it is heard from again.
    playback_->setStateListener({});
    playback_->stop();
    retireLater(std::move(playback_));
}

void ListeningPlayer::onPlaybackState(State state) {
    failure_ = playback_->failure();
    setState(state);
}

void ListeningPlayer::setState(State state) {
    if (state_ == state) return;
    state_ = state;
    emit stateChanged(state);
}

}  // namespace kestrava::audio

// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/audio/listening_player.h"

#include <utility>

#include <QPointer>

#include "runtime/audio/failure_report.h"
#include "runtime/audio/retired_playback.h"

namespace kestrava::audio {

ListeningPlayer::ListeningPlayer(kestrava::Bytes compoundFile, const RecordingObject& opened, QObject* parent)
    : QObject(parent), compoundFile_(compoundFile),
      playingTimeMs_(opened.object ? opened.object->recording.playingTimeMs() : 0),
      objectFailure_(opened.failure), factory_(playbackFromModule()), prepare_(preloadingFrom()) {}

ListeningPlayer::ListeningPlayer(kestrava::Bytes compoundFile, QObject* parent)
    : ListeningPlayer(compoundFile, openRecordingObject(compoundFile), parent) {}

// Never destroyed here: this player goes with its window's widgets.
ListeningPlayer::~ListeningPlayer() { letPlaybackGo(); }

ListeningPlayer::State ListeningPlayer::state() const {
    if (playback_) return playback_->state();
    return objectFailure_.isEmpty() && openFailure_.isEmpty() ? State::Loaded : State::NotPlayable;
}

Failure ListeningPlayer::failure() const {
    if (playback_) return playback_->failure();
    return objectFailure_.isEmpty() ? openFailure_ : objectFailure_;
}

void ListeningPlayer::setPlaybackFactory(PlaybackFactory factory, Preparation prepare) {
    const State before = state();
    factory_ = std::move(factory);
    prepare_ = std::move(prepare);
    ++factories_;
    preparing_ = layerLoaded_ = readyAhead_ = false;
    letPlaybackGo();
    openFailure_ = {};
    announce(before);
}

std::uint32_t ListeningPlayer::positionMs() const { return playback_ ? playback_->positionMs() : 0; }

PlanPosition ListeningPlayer::position() const { return playback_ ? playback_->position() : PlanPosition{}; }

void ListeningPlayer::setSpeed(double speed) {
    speed_ = speed;
    if (playback_) playback_->setSpeed(speed);
}

void ListeningPlayer::prepare() {
    if (preparing_ || playback_ || state() == State::NotPlayable || !prepare_) return;
    preparing_ = true;
    prepare_([self = QPointer<ListeningPlayer>(this), factories = factories_] {
        if (self && self->factories_ == factories) self->layerLoaded();
    });
}

void ListeningPlayer::readyAhead() {
    readyAhead_ = true;
    if (layerLoaded_) layerLoaded();
    else prepare();
}

void ListeningPlayer::layerLoaded() {
    layerLoaded_ = true;
    if (!readyAhead_ || playback_ || state() == State::NotPlayable || !factory_) return;
    Failure whyNot;
    std::unique_ptr<Playback> playback = factory_(compoundFile_, whyNot);
    if (!playback) return;  // said when the reader plays
    adopt(std::move(playback));
    playback_->prepare();
}

Playback* ListeningPlayer::opened() {
    if (playback_) return playback_.get();
    if (state() == State::NotPlayable) {
        sayOnce(failure());
        return nullptr;
    }
    Failure whyNot;
    std::unique_ptr<Playback> playback = factory_ ? factory_(compoundFile_, whyNot) : nullptr;
    if (!playback) {
        openFailure_ = whyNot.isEmpty() ? Failure(QT_TRANSLATE_NOOP("RecordingFailure", "there is no audio layer")) : whyNot;
        sayOnce(openFailure_);
        emit stateChanged(State::NotPlayable);
        return nullptr;
    }
    adopt(std::move(playback));
    return playback_.get();
}

void ListeningPlayer::adopt(std::unique_ptr<Playback> playback) {
    playback_ = std::move(playback);
    playback_->setSpeed(speed_);
    playback_->setStateListener([this](State s) { emit stateChanged(s); });
    // A playback may find at once that it cannot play; playing it says so.
    if (playback_->state() != State::Loaded) emit stateChanged(playback_->state());
}

void ListeningPlayer::activate() {
    if (Playback* p = opened()) p->activate();
}

void ListeningPlayer::play(const PlayPlan& plan) {
    if (Playback* p = opened()) p->play(plan);
}

void ListeningPlayer::pause() {
    if (playback_) playback_->pause();
}

void ListeningPlayer::resume() {
    if (playback_) playback_->resume();
}

void ListeningPlayer::stop() {
    if (playback_) playback_->stop();
}

void ListeningPlayer::release() {
    const State before = state();
    letPlaybackGo();
    announce(before);
}

void ListeningPlayer::letPlaybackGo() {
    if (!playback_) return;
    // Its listener points back here; nothing of it is heard from again.
    playback_->setStateListener({});
    playback_->stop();
    retireLater(std::move(playback_));
}

void ListeningPlayer::announce(State before) {
    if (state() != before) emit stateChanged(state());
}

}  // namespace kestrava::audio

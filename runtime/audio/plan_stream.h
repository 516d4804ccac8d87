// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// One playing of a plan as a sequential device for an audio sink to pull
// from: each span's decoded samples (stretched to the plan's speed when that
// is not 1), then its silence, span after span and round after round, all
// converted to the sink's format when that differs from the recording's own.
// It serves what has been decoded so far, and reaches its end once the plan
// is played through (never, when the plan is endless).

#include <cstdint>
#include <memory>

#include <QByteArray>
#include <QIODevice>

#include "runtime/audio/decoded_recording.h"
#include "runtime/audio/pcm_converter.h"
#include "runtime/audio/play_plan.h"
#include "runtime/audio/time_stretcher.h"

namespace kestrava::audio {

class PlanStream : public QIODevice {
    Q_OBJECT
public:
    // `converter` is null when the sink plays the recording's own format.
    PlanStream(const DecodedRecording& recording, PlayPlan plan, double speed,
               std::unique_ptr<PcmConverter> converter, QObject* parent = nullptr);
    ~PlanStream() override;

    bool isSequential() const override { return true; }
    bool atEnd() const override;
    qint64 bytesAvailable() const override;

    // Tells readers that more samples have been decoded.
    void moreDecoded() { emit readyRead(); }

    // The recording's samples per millisecond.
    static constexpr std::uint32_t kSamplesPerMs = 8;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    enum class Phase { Sound, Silence, Ended };

    void produce(qint64 wanted);
    // Appends recorded-format PCM to what is served, converting it.
    void emitPcm(const QByteArray& pcm);
    void startSpan();
    void nextSpan();
    qint64 pendingBytes() const { return out_.size() - outRead_; }

    const DecodedRecording& recording_;
    PlayPlan plan_;
    double speed_;
    std::unique_ptr<PcmConverter> converter_;
    std::unique_ptr<TimeStretcher> stretcher_;  // none at speed 1
    Phase phase_ = Phase::Sound;
    std::uint32_t round_ = 0;
    std::size_t span_ = 0;
    std::size_t next_ = 0;         // the next sample of the span to serve
    std::size_t spanEnd_ = 0;      // past the span's last sample
    std::size_t silenceLeft_ = 0;  // samples of silence still to serve
    QByteArray out_;               // converted bytes not yet served
    qint64 outRead_ = 0;           // of out_, already served
    bool flushed_ = false;
};

}  // namespace kestrava::audio

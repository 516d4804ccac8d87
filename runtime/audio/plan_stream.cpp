// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/audio/plan_stream.h"

#include <algorithm>
#include <cstring>

namespace kestrava::audio {

namespace {

// Each piece is 2048 bytes of the recording's 16-bit PCM, before any stretching or conversion.
constexpr std::size_t kPiece = 1024;  // samples produced at a time

}  // namespace

PlanStream::PlanStream(const DecodedRecording& recording, PlayPlan plan, double speed,
                       std::unique_ptr<PcmConverter> converter, QObject* parent)
    : QIODevice(parent), recording_(recording), plan_(std::move(plan)), speed_(speed),
      converter_(std::move(converter)) {
    // The device opens itself, read-only and unbuffered, so every read reaches readData and bytes
    // are produced only as they are asked for.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    // A plan that would serve nothing, round after round, ends at once.
    const bool servesSomething = std::any_of(plan_.spans.begin(), plan_.spans.end(), [&](const PlaySpan& s) {
        // A span serves something if it has a silence, or a non-empty range that starts inside the
        // recording; an empty `spans` also ends here, before startSpan would index it.
        return s.silenceAfterMs > 0 ||
               (s.endMs > s.startMs && std::size_t{s.startMs} * kSamplesPerMs < recording_.totalSamples());
    });
    // Without this check an endless plan of empty spans would make produce cycle through its spans
    // forever without serving a byte.
    if (!servesSomething) phase_ = Phase::Ended;
    else startSpan();
}

PlanStream::~PlanStream() = default;

void PlanStream::startSpan() {
    const PlaySpan& s = plan_.spans[span_];
    // Both bounds are clamped to the recording, so `next_` never passes `spanEnd_`; for example, 8
    // samples per ms make a span of 100 to 300 ms cover samples 800 to 2400.
    spanEnd_ = std::min<std::size_t>(std::size_t{s.endMs} * kSamplesPerMs, recording_.totalSamples());
    next_ = std::min<std::size_t>(std::size_t{s.startMs} * kSamplesPerMs, spanEnd_);
    // Each span gets a fresh stretcher, so nothing held from the previous span leaks into this
    // one.
    if (speed_ != 1.0) stretcher_ = std::make_unique<TimeStretcher>(8000, speed_);
    phase_ = Phase::Sound;
}

void PlanStream::nextSpan() {
    // Past the last span the plan wraps to span 0; only a counted plan ends, once `round_` reaches
    // `rounds`.
    if (++span_ == plan_.spans.size()) {
        span_ = 0;
        if (!plan_.endless() && ++round_ >= plan_.rounds) {
            phase_ = Phase::Ended;
            return;
        }
    }
    startSpan();
}

bool PlanStream::atEnd() const {
    if (phase_ != Phase::Ended || pendingBytes() > 0) return false;
    // With a converter, the end also waits for its flush, so samples it still holds are served.
    return !converter_ || flushed_;
}

qint64 PlanStream::bytesAvailable() const {
    qint64 ahead = pendingBytes();
    // Two bytes per recorded sample: the silence still to come, or the decoded samples left in the
    // span, counted before stretching or conversion.
    if (phase_ == Phase::Silence) ahead += static_cast<qint64>(silenceLeft_) * 2;
    else if (phase_ == Phase::Sound && next_ < recording_.samples().size())
        ahead += static_cast<qint64>(std::min(spanEnd_, recording_.samples().size()) - next_) * 2;
    return ahead + QIODevice::bytesAvailable();
}

void PlanStream::emitPcm(const QByteArray& pcm) {
    if (pcm.isEmpty()) return;
    if (!converter_) {
        out_.append(pcm);
        return;
    }
    // The PCM holds 16-bit samples, so the sample count is half the byte count.
    converter_->convert({reinterpret_cast<const std::int16_t*>(pcm.constData()), static_cast<std::size_t>(pcm.size() / 2)},
                        out_);
}

void PlanStream::produce(qint64 wanted) {
    // Once every byte of `out_` has been served, it is emptied so that it does not grow over a
    // long or endless plan.
    if (outRead_ > 0 && outRead_ == out_.size()) {
        out_.clear();
        outRead_ = 0;
    }
    QByteArray pcm;
    // The loop stops at `wanted` bytes, at the end of the plan, or when decoding has not yet
    // reached the span's next sample.
    while (pendingBytes() < wanted && phase_ != Phase::Ended) {
        pcm.clear();
        if (phase_ == Phase::Sound) {
            const auto samples = recording_.samples();
            const std::size_t ready = std::min(spanEnd_, samples.size());
            if (next_ < ready) {
                const auto piece = samples.subspan(next_, std::min(kPiece, ready - next_));
                next_ += piece.size();
                if (stretcher_) stretcher_->put(piece, pcm);
                else pcm.append(reinterpret_cast<const char*>(piece.data()), static_cast<qsizetype>(piece.size_bytes()));
            } else if (next_ >= spanEnd_) {
                // The flush returns what the stretcher still holds before the silence begins.
                if (stretcher_) stretcher_->flush(pcm);
                stretcher_.reset();
                silenceLeft_ = std::size_t{plan_.spans[span_].silenceAfterMs} * kSamplesPerMs;
                phase_ = Phase::Silence;
            } else {
                break;  // the span's next samples are not decoded yet
            }
        } else {
            const std::size_t n = std::min(kPiece, silenceLeft_);
            pcm.fill('\0', static_cast<qsizetype>(2 * n));
            silenceLeft_ -= n;
            // A silence of 0 ms gives n = 0 here, so the stream moves straight on to the next span
            // without serving anything.
            if (silenceLeft_ == 0) nextSpan();
        }
        emitPcm(pcm);
    }
    // The flush is done at most once, and only when the bytes already pending would not fill the
    // read.
    if (phase_ == Phase::Ended && converter_ && !flushed_ && pendingBytes() < wanted) {
        converter_->flush(out_);
        flushed_ = true;
    }
}

qint64 PlanStream::readData(char* data, qint64 maxSize) {
    if (maxSize <= 0) return 0;
    produce(maxSize);
    // This can be 0 when nothing is decoded yet; atEnd stays false then, and moreDecoded's
    // readyRead makes the sink read again.
    const qint64 n = std::min(maxSize, pendingBytes());
    std::memcpy(data, out_.constData() + outRead_, static_cast<std::size_t>(n));
    outRead_ += n;
    return n;
}

}  // namespace kestrava::audio

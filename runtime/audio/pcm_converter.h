// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Converts the recordings' PCM (8000 samples per second, mono, 16-bit) to
// the format an audio output demands, with libswresample: sample rate and
// sample format by the resampler, then the mono signal copied to every
// channel. Works in pieces, so conversion can follow decoding.

#include <cstdint>
#include <memory>
#include <span>

#include <QAudioFormat>
#include <QByteArray>
#include <QString>

#include "runtime/audio/failure.h"

namespace kestrava::audio {

class PcmConverter {
public:
    // Sets up the conversion to `target`; returns nothing with `whyNot` set
    // when the target cannot be produced.
    static std::unique_ptr<PcmConverter> create(const QAudioFormat& target, Failure& whyNot);
    ~PcmConverter();
    PcmConverter(const PcmConverter&) = delete;
    PcmConverter& operator=(const PcmConverter&) = delete;

    // Appends the converted form of `samples` to `out`.
    void convert(std::span<const std::int16_t> samples, QByteArray& out);
    // Appends what the resampler still holds back after the last input.
    void flush(QByteArray& out);
    // Bytes of output per recorded sample, on average.
    double outputBytesPerSample() const;

private:
    struct State;
    explicit PcmConverter(std::unique_ptr<State> state);
    void run(const std::int16_t* samples, int count, QByteArray& out);
    std::unique_ptr<State> state_;
};

}  // namespace kestrava::audio

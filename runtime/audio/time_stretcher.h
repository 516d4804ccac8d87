// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Changes the speed of speech and keeps its pitch, with libsonic (made for
// speech: it finds the voice's pitch period and drops or repeats whole
// periods). Works in pieces on the recordings' own PCM (8000 samples per
// second, mono, 16-bit).

#include <cstdint>
#include <span>

#include <QByteArray>

struct sonicStreamStruct;

namespace kestrava::audio {

class TimeStretcher {
public:
    // `speed` above 1 plays faster; the pitch stays.
    TimeStretcher(int sampleRate, double speed);
    ~TimeStretcher();
    TimeStretcher(const TimeStretcher&) = delete;
    TimeStretcher& operator=(const TimeStretcher&) = delete;

    // Takes `samples` and appends to `out` what is ready of the stretched sound.
    void put(std::span<const std::int16_t> samples, QByteArray& out);
    // Appends everything still held back: the sound so far ends here.
    void flush(QByteArray& out);

private:
    void drain(QByteArray& out);
    sonicStreamStruct* stream_;
};

}  // namespace kestrava::audio

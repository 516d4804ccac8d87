// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/audio/time_stretcher.h"

extern "C" {
#include <sonic.h>
}

namespace kestrava::audio {

TimeStretcher::TimeStretcher(int sampleRate, double speed) : stream_(sonicCreateStream(sampleRate, 1)) {
    if (stream_) sonicSetSpeed(stream_, static_cast<float>(speed));
}

TimeStretcher::~TimeStretcher() {
    if (stream_) sonicDestroyStream(stream_);
}

void TimeStretcher::put(std::span<const std::int16_t> samples, QByteArray& out) {
    if (samples.empty()) return;
    if (!stream_) {  // no stretching to be had: the sound as it is
        out.append(reinterpret_cast<const char*>(samples.data()), static_cast<qsizetype>(samples.size_bytes()));
        return;
    }
    // sonic takes a non-const pointer but only reads the samples.
    sonicWriteShortToStream(stream_, const_cast<short*>(samples.data()), static_cast<int>(samples.size()));
    drain(out);
}

void TimeStretcher::flush(QByteArray& out) {
    if (!stream_) return;
    sonicFlushStream(stream_);
    drain(out);
}

void TimeStretcher::drain(QByteArray& out) {
    for (int ready; (ready = sonicSamplesAvailable(stream_)) > 0;) {
        const qsizetype at = out.size();
        out.resize(at + 2 * ready);
        const int got = sonicReadShortFromStream(stream_, reinterpret_cast<short*>(out.data() + at), ready);
        out.resize(at + 2 * static_cast<qsizetype>(got > 0 ? got : 0));
        if (got <= 0) break;
    }
}

}  // namespace kestrava::audio

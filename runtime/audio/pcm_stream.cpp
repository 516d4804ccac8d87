// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/audio/pcm_stream.h"

#include <algorithm>
#include <cstring>

namespace kestrava::audio {

namespace {

// Small pieces let the converted bytes stay close to what a read asks for.
constexpr std::size_t kConvertPiece = 1024;  // samples converted at a time

}  // namespace

PcmStream::PcmStream(const DecodedRecording& recording, std::unique_ptr<PcmConverter> converter, QObject* parent)
    : QIODevice(parent), recording_(recording), converter_(std::move(converter)) {
    // Unbuffered, so every read goes straight to readData instead of through a QIODevice buffer.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

PcmStream::~PcmStream() = default;

qint64 PcmStream::pendingBytes() const { return converted_.size() - convertedRead_; }

// The end needs three things: the recording fully decoded, every sample taken, and, when
// converting, the flush done and its bytes read.
bool PcmStream::atEnd() const {
    if (!recording_.complete() || nextSample_ < recording_.samples().size()) return false;
    return converter_ ? flushed_ && pendingBytes() == 0 : true;
}

qint64 PcmStream::bytesAvailable() const {
    // Decoded samples not yet consumed. They are estimated at the converter's average size, or at
    // 2 bytes each when they pass through unconverted.
    const auto unread = static_cast<double>(recording_.samples().size() - nextSample_);
    const qint64 ahead = converter_ ? pendingBytes() + static_cast<qint64>(unread * converter_->outputBytesPerSample())
                                    : static_cast<qint64>(unread) * 2;
    return ahead + QIODevice::bytesAvailable();
}

void PcmStream::convertAhead(qint64 wanted) {
    // The buffer is cleared only once it is fully read, so no pending bytes are ever lost.
    if (convertedRead_ > 0 && convertedRead_ == converted_.size()) {
        converted_.clear();
        convertedRead_ = 0;
    }
    const auto samples = recording_.samples();
    // Converts one piece at a time until enough bytes are pending or the decoded samples run out.
    // It can overshoot wanted by up to one piece's output.
    while (pendingBytes() < wanted && nextSample_ < samples.size()) {
        const std::size_t n = std::min(kConvertPiece, samples.size() - nextSample_);
        converter_->convert(samples.subspan(nextSample_, n), converted_);
        nextSample_ += n;
    }
    // The flush runs once, and only after the last sample of a completed recording. Flushing
    // earlier would cut off samples still to come.
    if (pendingBytes() < wanted && recording_.complete() && nextSample_ == samples.size() && !flushed_) {
        converter_->flush(converted_);
        flushed_ = true;
    }
}

qint64 PcmStream::readData(char* data, qint64 maxSize) {
    if (maxSize <= 0) return 0;
    // Without a converter, samples are copied raw. An odd maxSize leaves its last byte unused: 7
    // bytes asked for gives 3 samples, 6 bytes.
    if (!converter_) {
        const auto samples = recording_.samples();
        const qint64 whole = std::min<qint64>(maxSize / 2, static_cast<qint64>(samples.size() - nextSample_));
        std::memcpy(data, samples.data() + nextSample_, static_cast<std::size_t>(whole) * 2);
        nextSample_ += static_cast<std::size_t>(whole);
        return whole * 2;
    }
    convertAhead(maxSize);
    // This can be 0 while decoding has not caught up. The sink then pulls again later.
    const qint64 n = std::min(maxSize, pendingBytes());
    std::memcpy(data, converted_.constData() + convertedRead_, static_cast<std::size_t>(n));
    convertedRead_ += n;
    return n;
}

}  // namespace kestrava::audio

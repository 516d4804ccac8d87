// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// One playing of a recording as a sequential device for an audio sink to
// pull from: the decoded samples from the first to the last, converted to
// the sink's format when that differs from the recording's own. It serves
// what has been decoded so far and reaches its end only once the recording
// is wholly decoded and served.

#include <memory>

#include <QAudioFormat>
#include <QByteArray>
#include <QIODevice>

#include "runtime/audio/decoded_recording.h"
#include "runtime/audio/pcm_converter.h"

namespace kestrava::audio {

class PcmStream : public QIODevice {
    Q_OBJECT
public:
    // `converter` is null when the sink plays the recording's own format.
    PcmStream(const DecodedRecording& recording, std::unique_ptr<PcmConverter> converter,
              QObject* parent = nullptr);
    ~PcmStream() override;

    bool isSequential() const override { return true; }
    bool atEnd() const override;
    qint64 bytesAvailable() const override;

    // Tells readers that more samples have been decoded.
    void moreDecoded() { emit readyRead(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    void convertAhead(qint64 wanted);
    qint64 pendingBytes() const;

    const DecodedRecording& recording_;
    std::unique_ptr<PcmConverter> converter_;
    std::size_t nextSample_ = 0;   // first sample not yet served or converted
    QByteArray converted_;         // converted bytes not yet served
    qint64 convertedRead_ = 0;     // of converted_, already served
    bool flushed_ = false;
};

}  // namespace kestrava::audio

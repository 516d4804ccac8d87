// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Conversion to the formats an audio output may demand: length, pitch,
// level and channels must survive each of them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "runtime/audio/pcm_converter.h"

namespace kestrava::audio {
namespace {

// Reads the sample at an interleaved `index` (frame × channels + channel) and scales it to roughly
// −1…1. UInt8 is centred on 128, so the byte 192 gives (192 − 128) / 128 = 0.5. Int16 is divided
// by 2^15, Int32 by 2^31, and Float is taken as it is. Any other format reads as 0.
double sampleAt(const QByteArray& bytes, QAudioFormat::SampleFormat format, qsizetype index) {
    const char* p = bytes.constData();
    switch (format) {
        case QAudioFormat::UInt8: return (static_cast<std::uint8_t>(p[index]) - 128) / 128.0;
        case QAudioFormat::Int16: {
            std::int16_t v;
            // memcpy reads the value whatever the buffer's alignment, in host byte order.
            std::memcpy(&v, p + index * 2, 2);
            return v / 32768.0;
        }
        case QAudioFormat::Int32: {
            std::int32_t v;
            std::memcpy(&v, p + index * 4, 4);
            return v / 2147483648.0;
        }
        case QAudioFormat::Float: {
            float v;
            std::memcpy(&v, p + index * 4, 4);
            return v;
        }
        default: return 0;
    }
}

// The input is treated as 8000 samples per second, since every target is expected to come out at
// about its own rate in frames. So 440 cycles should give 880 zero crossings, and 16384 / 32768
// puts the peak at 0.5.
TEST(PcmConverter, KeepsLengthPitchLevelAndFillsEveryChannel) {
    // One second of a 440 Hz tone at half scale.
    std::vector<std::int16_t> tone(8000);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<std::int16_t>(16384 * std::sin(2 * std::numbers::pi * 440 * i / 8000.0));

    // Rates go both up and down from 8000, including 8000 itself. Channel counts run from mono to
    // six, and all four handled sample formats appear.
    const struct {
        int rate, channels;
        QAudioFormat::SampleFormat format;
    } targets[] = {
        {48000, 2, QAudioFormat::Float}, {44100, 1, QAudioFormat::Int16}, {22050, 2, QAudioFormat::UInt8},
        {16000, 6, QAudioFormat::Int32}, {8000, 2, QAudioFormat::Int16},
    };
    for (const auto& t : targets) {
        SCOPED_TRACE(::testing::Message() << t.rate << " Hz, " << t.channels << " channels, format " << t.format);
        QAudioFormat target;
        target.setSampleRate(t.rate);
        target.setChannelCount(t.channels);
        target.setSampleFormat(t.format);
        Failure whyNot;
        // On refusal `create` fills `whyNot`, and the assertion prints that reason.
        auto converter = PcmConverter::create(target, whyNot);
        ASSERT_TRUE(converter) << whyNot.said.toStdString();

        // Fed in uneven pieces, as decoding hands them over.
        QByteArray out;
        std::span<const std::int16_t> rest(tone);
        // Piece sizes run 1, 4, 13, 40, 121, 364, 1093 and 3280, which adds up to 4916. The next
        // size, 9841, exceeds the 3084 left, so the last piece is the remaining 3084 samples.
        for (std::size_t piece = 1; !rest.empty(); piece = piece * 3 + 1) {
            const std::size_t n = std::min(piece, rest.size());
            converter->convert(rest.first(n), out);
            rest = rest.subspan(n);
        }
        // Flushed once after the last piece, so anything the converter still holds is in `out`
        // before frames are counted.
        converter->flush(out);

        const int bytesPerSample = target.bytesPerSample();
        // The output must hold whole frames, with no trailing partial sample.
        ASSERT_EQ(out.size() % (bytesPerSample * t.channels), 0);
        const qsizetype frames = out.size() / (bytesPerSample * t.channels);
        // The allowed deviation is 0.5 % of the target rate; at 48000 Hz that is ±240 frames.
        EXPECT_NEAR(static_cast<double>(frames), t.rate, t.rate * 0.005);

        int crossings = 0;
        double peak = 0;
        double previous = 0;
        for (qsizetype f = 0; f < frames; ++f) {
            const double first = sampleAt(out, t.format, f * t.channels);
            // Mono input must be copied exactly into every output channel, not mixed or
            // attenuated.
            for (int c = 1; c < t.channels; ++c) ASSERT_EQ(sampleAt(out, t.format, f * t.channels + c), first);
            // A crossing is any sign change between consecutive frames of the first channel.
            if (f > 0 && (previous < 0) != (first < 0)) ++crossings;
            peak = std::max(peak, std::abs(first));
            previous = first;
        }
        EXPECT_NEAR(crossings, 880, 8);
        // The 0.03 slack covers UInt8's 1/128 step and resampler overshoot.
        EXPECT_NEAR(peak, 0.5, 0.03);
    }
}

// A default-constructed format must be refused, with a non-empty reason.
TEST(PcmConverter, RefusesFormatsItCannotProduce) {
    QAudioFormat none;
    Failure whyNot;
    EXPECT_FALSE(PcmConverter::create(none, whyNot));
    EXPECT_FALSE(whyNot.isEmpty());
}

}  // namespace
}  // namespace kestrava::audio

// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Our encoding decoded by libavcodec: sample count, alignment, quality, the
// bit budget on hard signals, and silence from the decoder's log.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

extern "C" {
#include <libavutil/log.h>
}

#include "media/decode/recording_decoder.h"
#include "media/recording.h"
#include "media/wma/block_encoder.h"
#include "media/wma/encoder.h"
#include "media/wma/testing/test_signals.h"

namespace kestrava::media {
namespace {

// Collects libavcodec's warnings and errors while it lives.
class DecoderLogCapture {
public:
    DecoderLogCapture() {
        // The shared list is cleared first, so messages left over from an earlier capture are not
        // counted.
        messages().clear();
        av_log_set_callback(&record);
    }
    ~DecoderLogCapture() { av_log_set_callback(av_log_default_callback); }
    const std::vector<std::string>& warnings() const { return messages(); }

private:
    // A libavutil log callback is a plain function with no user data, so every capture shares one
    // function-local static list. Only one capture should be alive at a time.
    static std::vector<std::string>& messages() {
        static std::vector<std::string> all;
        return all;
    }
    // Lower libavutil levels are more severe, so this keeps warnings and anything worse. Messages
    // longer than the 512-byte buffer are truncated by vsnprintf.
    [[gnu::format(printf, 3, 0)]] static void record(void*, int level, const char* format, va_list args) {
        if (level > AV_LOG_WARNING) return;
        char text[512];
        std::vsnprintf(text, sizeof text, format, args);
        messages().emplace_back(text);
    }
};

struct RoundTrip {
    std::vector<std::uint8_t> blocks;
    std::vector<std::int16_t> decoded;
    std::vector<std::string> warnings;
};

RoundTrip roundTrip(const std::vector<std::int16_t>& pcm) {
    RoundTrip r;
    // The capture spans both encoding and decoding. Its messages are copied out before it goes out
    // of scope and restores the default callback.
    DecoderLogCapture log;
    r.blocks = encodeWma2(pcm);
    const auto riff = writeRecording(r.blocks);
    auto recording = parseRecording(riff);
    EXPECT_TRUE(recording.ok());
    auto decoded = decodeRecording(*recording);
    EXPECT_TRUE(decoded.ok()) << (decoded ? "" : decoded.rejection().describe());
    if (decoded) r.decoded = std::move(*decoded);
    r.warnings = log.warnings();
    return r;
}

// Decoded sample i + lag is compared with source sample i. Positions outside the decoded range
// count as 0, so they add to the noise. A `to` of 0 means the end of the source. For example, lag
// 1 pairs source[i] with decoded[i + 1].
double snrDb(const std::vector<std::int16_t>& source, const std::vector<std::int16_t>& decoded, int lag = 0,
             std::size_t from = 0, std::size_t to = 0) {
    double signal = 0, noise = 0;
    if (to == 0) to = source.size();
    for (std::size_t i = from; i < to; ++i) {
        const auto j = static_cast<std::ptrdiff_t>(i) + lag;
        const double y = (j >= 0 && j < static_cast<std::ptrdiff_t>(decoded.size())) ? decoded[j] : 0;
        signal += double(source[i]) * source[i];
        noise += (source[i] - y) * (source[i] - y);
    }
    return 10 * std::log10(signal / noise);
}

TEST(WmaRoundTrip, BlockCountFollowsTheSampleCount) {
    const struct {
        std::size_t samples, blocks;
    } cases[] = {{0, 0}, {1, 1}, {512, 1}, {513, 2}, {5000, 10}};
    for (const auto& c : cases) {
        const auto r = roundTrip(testing::tonesAndChirp(c.samples));
        EXPECT_EQ(r.blocks.size(), c.blocks * 64) << c.samples;
        EXPECT_EQ(r.decoded.size(), c.blocks * 512) << c.samples;
        // gtest builds the streamed message only when the check fails, so front() is called only
        // on a non-empty list.
        EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
    }
}

TEST(WmaRoundTrip, TonesAndChirpComeBackAlignedAndClean) {
    const auto source = testing::tonesAndChirp(3 * 8000);
    const auto r = roundTrip(source);
    // Here 24000 % 512 = 448, so the expected length is 24064, which is 47 full blocks.
    ASSERT_EQ(r.decoded.size(), source.size() + 512 - source.size() % 512);
    EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
    // Decoded sample k is source sample k: lag 0 beats every other lag near it.
    const double aligned = snrDb(source, r.decoded);
    // Shifting by one sample, half a block or a whole block must score at least 10 dB worse than
    // no shift.
    for (int lag : {-512, -256, -1, 1, 256, 512}) EXPECT_GT(aligned, snrDb(source, r.decoded, lag) + 10) << lag;
    EXPECT_GT(aligned, 20.0);
    // The first and the last block too, not only the steady middle.
    EXPECT_GT(snrDb(source, r.decoded, 0, 0, 512), 15.0);
    // The range 22976 to 23488 is the last block that is wholly source samples. The final, partly
    // padded block is not included.
    EXPECT_GT(snrDb(source, r.decoded, 0, source.size() - 1024, source.size() - 512), 15.0);
}

TEST(WmaRoundTrip, LoudLowFrequenciesKeepTheirLevel) {
    // Their largest coefficients need levels past the escape's reach at fine
    // gains: the gain must rise rather than the levels be clamped.
    auto tone = [](double hertz, double amplitude) {
        // The tone is one second long. A frequency of 0 gives cos = 1 throughout, which is a
        // constant offset.
        std::vector<std::int16_t> v(8000);
        for (std::size_t i = 0; i < v.size(); ++i)
            v[i] = testing::clampToSample(amplitude * std::cos(2 * std::numbers::pi * hertz * i / 8000));
        return v;
    };
    const struct {
        const char* name;
        std::vector<std::int16_t> pcm;
    } cases[] = {
        {"offset 16000", tone(0, 16000)},
        {"offset -32768", tone(0, -32768)},
        {"60 Hz at 30000", tone(60, 30000)},
    };
    for (const auto& c : cases) {
        const auto r = roundTrip(c.pcm);
        // Samples 1024 to 7000 leave out the edges of the signal.
        EXPECT_GT(snrDb(c.pcm, r.decoded, 0, 1024, 7000), 20.0) << c.name;
    }
}

TEST(WmaRoundTrip, AMinuteOfSpeechLikeSoundDecodesWithoutComplaint) {
    const auto source = testing::speechLike(60 * 8000);
    const auto r = roundTrip(source);
    // Each 64-byte block decodes to 512 samples.
    EXPECT_EQ(r.decoded.size(), r.blocks.size() / 64 * 512);
    EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
    EXPECT_GT(snrDb(source, r.decoded), 6.0);
}

TEST(WmaRoundTrip, EveryBlockKeepsItsBitBudgetOnHardSignals) {
    const struct {
        const char* name;
        std::vector<std::int16_t> pcm;
    } cases[] = {
        {"silence", std::vector<std::int16_t>(8000, 0)},
        {"full-scale noise", testing::fullScaleNoise(8000)},
        {"square wave", testing::squareWave(8000)},
        {"single full-scale click", [] {
             std::vector<std::int16_t> v(8000, 0);
             v[3000] = 32767;
             return v;
         }()},
    };
    const wma::BlockEncoder encoder;
    for (const auto& c : cases) {
        std::array<float, wma::kMdctInput> frame{};
        // Whole frames step by 512 samples through the signal. A frame that would run past the end
        // is skipped.
        for (std::size_t start = 0; start + wma::kMdctInput <= c.pcm.size(); start += 512) {
            std::copy_n(c.pcm.begin() + start, wma::kMdctInput, frame.begin());
            wma::BlockReport report;
            encoder.encode(frame, &report);
            EXPECT_LE(report.bits, wma::kBlockBits) << c.name << " at " << start;
        }
        const auto r = roundTrip(c.pcm);
        // 8000 samples start 16 blocks (8000 / 512 = 15.6).
        EXPECT_EQ(r.blocks.size(), 16u * 64) << c.name;
        EXPECT_EQ(r.decoded.size(), 16u * 512) << c.name;
        EXPECT_TRUE(r.warnings.empty()) << c.name << ": " << r.warnings.front();
    }
    // Silence stays exact silence.
    const auto silent = roundTrip(std::vector<std::int16_t>(3000, 0));
    // 3000 samples make 6 blocks, and every decoded sample must be exactly zero.
    EXPECT_TRUE(std::all_of(silent.decoded.begin(), silent.decoded.end(), [](std::int16_t s) { return s == 0; }));
}

TEST(WmaRoundTrip, GainsPastOneSevenBitChunkDecode) {
    // Frames far louder than 16-bit audio need a total gain above 127, sent
    // as a chunk of 127 followed by the rest.
    const wma::BlockEncoder encoder;
    const auto noise = testing::fullScaleNoise(2048);
    std::vector<std::uint8_t> blocks;
    std::array<float, wma::kMdctInput> frame;
    for (int scale : {16, 64}) {
        // Scaling by 16 and by 64 pushes the frame far beyond the 16-bit range.
        for (int n = 0; n < wma::kMdctInput; ++n) frame[n] = static_cast<float>(noise[n] * scale);
        wma::BlockReport report;
        const auto block = encoder.encode(frame, &report);
        EXPECT_GE(report.totalGain, 128) << scale;
        blocks.insert(blocks.end(), block.begin(), block.end());
    }
    DecoderLogCapture log;
    const auto riff = writeRecording(blocks);
    const auto decoded = decodeRecording(*parseRecording(riff));
    ASSERT_TRUE(decoded.ok()) << decoded.rejection().describe();
    // Two blocks decode to 1024 samples.
    EXPECT_EQ(decoded->size(), 2u * 512);
    EXPECT_TRUE(log.warnings().empty()) << log.warnings().front();
}

}  // namespace
}  // namespace kestrava::media

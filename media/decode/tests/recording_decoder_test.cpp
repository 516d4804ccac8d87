// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Decoding recordings with libavcodec: the sample count, streaming in pieces,
// and the rejections.
#include <gtest/gtest.h>

#include <vector>

#include "media/decode/recording_decoder.h"
#include "media/recording.h"
#include "media/wma/encoder.h"
#include "media/wma/testing/test_signals.h"

namespace kestrava::media {
namespace {

// Holds the written RIFF bytes together with the recording parsed from them.
struct StoredRecording {
    std::vector<std::uint8_t> riff;
    Recording recording;
};

// A parse failure is recorded as a test failure and leaves a default Recording in its place.
StoredRecording store(const std::vector<std::uint8_t>& blocks) {
    StoredRecording s;
    s.riff = writeRecording(blocks);
    auto parsed = parseRecording(s.riff);
    EXPECT_TRUE(parsed.ok());
    if (parsed) s.recording = *parsed;
    return s;
}

TEST(RecordingDecoder, GivesEightSamplesPerDataByte) {
    // Each block is 64 bytes of data and 512 samples, which is eight samples per byte. With 0
    // blocks the flush alone must give nothing.
    for (std::size_t blocks : {0u, 1u, 2u, 7u, 500u}) {
        const auto stored = store(encodeWma2(testing::speechLike(blocks * 512)));
        ASSERT_EQ(stored.recording.data.size(), blocks * 64);
        const auto samples = decodeRecording(stored.recording);
        ASSERT_TRUE(samples.ok()) << samples.rejection().describe();
        EXPECT_EQ(samples->size(), 8 * stored.recording.data.size()) << blocks << " blocks";
        EXPECT_EQ(samples->size(), stored.recording.sampleCount);
    }
}

TEST(RecordingDecoder, StreamingInPiecesGivesTheSameSamples) {
    const auto stored = store(encodeWma2(testing::tonesAndChirp(20 * 512)));
    const auto whole = decodeRecording(stored.recording);
    ASSERT_TRUE(whole.ok());

    // The frame length follows from the stream's values, not from the
    // extension's samples-per-block field.
    RecordingFormat format = stored.recording.format;
    // A zeroed samples-per-block shows that samplesPerBlock() comes from the stream's values.
    format.samplesPerBlock = 0;
    auto decoder = RecordingDecoder::open(format, stored.recording.data);
    ASSERT_TRUE(decoder.ok());
    EXPECT_EQ(decoder->samplesPerBlock(), 512u);
    EXPECT_EQ(decoder->blockCount(), 20u);
    std::vector<std::int16_t> pieces;
    std::vector<std::size_t> counts;
    while (!decoder->finished()) {
        auto got = decoder->decodeBlocks(3, pieces);
        ASSERT_TRUE(got.ok());
        counts.push_back(*got);
    }
    EXPECT_EQ(pieces, *whole);
    // The first call holds back the start-up frame; the last one adds the flush.
    ASSERT_EQ(counts.size(), 7u);
    EXPECT_EQ(counts.front(), 2u * 512);
    EXPECT_EQ(counts.back(), 3u * 512);
}

TEST(RecordingDecoder, RejectsWhatItCannotDecode) {
    const auto good = store(encodeWma2(testing::tonesAndChirp(3 * 512)));

    RecordingFormat stereo = good.recording.format;
    stereo.channels = 2;
    RecordingFormat pcm = good.recording.format;
    pcm.formatTag = 1;
    RecordingFormat noBlockAlign = good.recording.format;
    noBlockAlign.blockAlign = 0;
    std::vector<std::uint8_t> partial(good.recording.data.begin(), good.recording.data.end());
    // 192 bytes less 10 leaves 182, so the partial block starts at 128.
    partial.resize(partial.size() - 10);
    // A block of all ones claims a total gain that never ends.
    std::vector<std::uint8_t> broken(good.recording.data.begin(), good.recording.data.end());
    // The damaged block is the second, at offset 64.
    std::fill(broken.begin() + 64, broken.begin() + 128, 0xFF);

    // The cases with empty data are rejected by open before the data matters, including the zero
    // block align, which is checked before the block test.
    const struct {
        const char* name;
        RecordingFormat format;
        std::vector<std::uint8_t> data;
        std::string rule;
        std::size_t offset;
    } cases[] = {
        {"stereo", stereo, {}, "wma-channels", 0},
        {"not WMA", pcm, {}, "wma-format-tag", 0},
        {"no block align", noBlockAlign, {}, "wma-format-values", 0},
        {"partial block", good.recording.format, partial, "wma-partial-block", 128},
        {"broken block", good.recording.format, broken, "wma-block-undecodable", 64},
    };
    // A rejection may come from open or from a later decodeBlocks call. Either way its rule and
    // offset must match the case.
    for (const auto& c : cases) {
        auto decoder = RecordingDecoder::open(c.format, c.data);
        if (decoder) {
            std::vector<std::int16_t> out;
            while (decoder && !decoder->finished()) {
                auto got = decoder->decodeBlocks(1, out);
                if (!got) {
                    EXPECT_EQ(got.rejection().rule, c.rule) << c.name;
                    EXPECT_EQ(got.rejection().offset, c.offset) << c.name;
                    break;
                }
                // The case fails if decoding reaches the end without any rejection.
                ASSERT_FALSE(decoder->finished()) << c.name << " decoded without complaint";
            }
        } else {
            EXPECT_EQ(decoder.rejection().rule, c.rule) << c.name;
            EXPECT_EQ(decoder.rejection().offset, c.offset) << c.name;
        }
    }
}

}  // namespace
}  // namespace kestrava::media

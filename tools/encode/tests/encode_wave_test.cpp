// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// kestrava-encode's parts: reading PCM WAVE files, converting to 8000 Hz
// mono, encoding block by block, fitting the recording to a data size and
// saying what the data chunk held.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "media/decode/recording_decoder.h"
#include "media/recording.h"
#include "media/sound_object.h"
#include "media/wma/encoder.h"
#include "tools/encode/encode_wave.h"
#include "tools/encode/pcm_wave.h"
#include "tools/encode/resample.h"
#include "wave_files.h"

namespace kestrava::tools {
namespace {

using test::kDataSizeAt;
using test::pcm16;
using test::put32;
using test::putTag;
using test::tone16;
using test::wave;

// Writes v little-endian. Using at() throws if the four bytes run past the end.
void setU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.at(at + static_cast<std::size_t>(i)) = static_cast<std::uint8_t>(v >> (8 * i));
}

// Each file holds two samples, 0.5 and -0.25 of full scale, in its own format. The 8-bit unsigned
// 192 and 96 are 128 + 64 and 128 - 32, over 128. The 16-bit 0x4000 is half of 32768 and 0xE000 is
// -8192. The 24- and 32-bit files do the same with their top bytes. Format tag 3 carries the
// floats as they are.
TEST(PcmWave, ReadsEverySampleFormat) {
    float half = 0.5f, quarter = -0.25f;
    std::vector<std::uint8_t> floats(8);
    std::memcpy(floats.data(), &half, 4);
    std::memcpy(floats.data() + 4, &quarter, 4);
    const struct {
        const char* name;
        std::vector<std::uint8_t> file;
    } cases[] = {
        {"8-bit", wave(1, 1, 8000, 8, {192, 96})},
        {"16-bit", wave(1, 1, 8000, 16, {0x00, 0x40, 0x00, 0xE0})},
        {"24-bit", wave(1, 1, 8000, 24, {0x00, 0x00, 0x40, 0x00, 0x00, 0xE0})},
        {"32-bit", wave(1, 1, 8000, 32, {0, 0, 0, 0x40, 0, 0, 0, 0xE0})},
        {"float", wave(3, 1, 8000, 32, floats)},
        {"extensible 16-bit", wave(1, 1, 8000, 16, {0x00, 0x40, 0x00, 0xE0}, true)},
        {"lowest rate", wave(1, 1, kMinSampleRate, 16, {0x00, 0x40, 0x00, 0xE0})},
        {"highest rate", wave(1, 1, kMaxSampleRate, 16, {0x00, 0x40, 0x00, 0xE0})},
    };
    for (const auto& c : cases) {
        const auto audio = readPcmWave(c.file);
        ASSERT_TRUE(audio.ok()) << c.name << ": " << audio.rejection().describe();
        ASSERT_EQ(audio->interleaved.size(), 2u) << c.name;
        EXPECT_FLOAT_EQ(audio->interleaved[0], 0.5f) << c.name;
        EXPECT_FLOAT_EQ(audio->interleaved[1], -0.25f) << c.name;
    }
}

TEST(PcmWave, RejectsWhatItCannotReadWithRuleAndOffset) {
    // Two channels of 16 bits need a block align of 4, so 3 is refused at that field, byte 32.
    auto badAlign = wave(1, 2, 8000, 16, pcm16({1, 2}));
    badAlign[32] = 3;  // block align
    auto truncated = wave(1, 1, 8000, 16, pcm16({1, 2}));
    // At 30 bytes the file ends inside the fmt chunk whose header is at byte 12.
    truncated.resize(30);
    auto cutHeader = wave(1, 1, 8000, 16, {});
    // At 40 bytes the file keeps the data tag at byte 36 but not its size field.
    cutHeader.resize(40);
    // "data" first, then "fmt ".
    std::vector<std::uint8_t> dataFirst;
    putTag(dataFirst, "RIFF");
    // The RIFF size is 38: "WAVE" takes 4, the data chunk 8 + 2 and the fmt chunk 24.
    put32(dataFirst, 4 + 10 + 24);
    putTag(dataFirst, "WAVE");
    putTag(dataFirst, "data");
    put32(dataFirst, 2);
    dataFirst.insert(dataFirst.end(), {0, 0});
    const auto tail = wave(1, 1, 8000, 16, {});
    // This is the fmt chunk of a plain header, bytes 12 to 35.
    dataFirst.insert(dataFirst.end(), tail.begin() + 12, tail.begin() + 36);
    auto noData = wave(1, 1, 8000, 16, {});
    // The file ends right after the fmt chunk.
    noData.resize(36);
    const struct {
        const char* name;
        std::vector<std::uint8_t> file;
        std::string rule;
        std::size_t offset;
    } cases[] = {
        {"not RIFF", std::vector<std::uint8_t>(44, 0), "wave-signature", 0},
        {"empty", {}, "wave-signature", 0},
        {"compressed", wave(0x55, 1, 8000, 16, pcm16({1, 2})), "wave-not-pcm", 20},
        {"12-byte samples", wave(1, 1, 8000, 96, {}), "wave-sample-size", 34},
        {"block align", badAlign, "wave-block-align", 32},
        {"cut inside fmt", truncated, "wave-chunk-past-end", 12},
        {"cut inside the data chunk's header", cutHeader, "wave-chunk-header", 36},
        {"data before fmt", dataFirst, "wave-data-before-fmt", 12},
        {"no data chunk", noData, "wave-missing-data", 36},
        {"1 Hz", wave(1, 1, 1, 16, pcm16({1, 2})), "wave-sample-rate", 24},
        {"999 Hz", wave(1, 1, kMinSampleRate - 1, 16, pcm16({1, 2})), "wave-sample-rate", 24},
        {"384,001 Hz", wave(1, 1, kMaxSampleRate + 1, 16, pcm16({1, 2})), "wave-sample-rate", 24},
        {"4 GHz", wave(1, 1, 0xFFFFFFFF, 16, pcm16({1, 2})), "wave-sample-rate", 24},
        {"no channels", wave(1, 0, 8000, 16, {}), "wave-channels", 22},
        {"65 channels", wave(1, kMaxChannels + 1, 8000, 16, {}), "wave-channels", 22},
    };
    // The offsets are those of the fields at fault: 20 for the format tag, 22 for channels, 24 for
    // the rate, 32 for block align and 34 for bits per sample. Chunk headers give 12 or 36, and a
    // missing signature gives 0.
    for (const auto& c : cases) {
        const auto audio = readPcmWave(c.file);
        ASSERT_FALSE(audio.ok()) << c.name;
        EXPECT_EQ(audio.rejection().rule, c.rule) << c.name << ": " << audio.rejection().describe();
        EXPECT_EQ(audio.rejection().offset, c.offset) << c.name << ": " << audio.rejection().describe();
    }
}

// Every channel carries the same tone, so the mean is the tone itself at any channel count, up to
// the most allowed.
TEST(Resample, MixesDownAnyChannelCountAndConvertsTheRate) {
    for (const int channels : {1, 2, 6, kMaxChannels}) {
        // One second of a 1 kHz tone at 16 kHz in every channel.
        PcmAudio audio{16000, channels, {}};
        for (int i = 0; i < 16000; ++i) {
            const float v = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 1000 * i / 16000.0));
            audio.interleaved.insert(audio.interleaved.end(), static_cast<std::size_t>(channels), v);
        }
        const auto mono = toMono8000(audio);
        ASSERT_TRUE(mono.ok()) << channels << ": " << mono.rejection().describe();
        // 16000 input frames at half the rate give 8000 samples, with 32 allowed for the filter's
        // edges.
        EXPECT_NEAR(static_cast<double>(mono->size()), 8000.0, 32.0) << channels;
        // Still a 1 kHz tone: 2000 zero crossings a second, give or take the edges.
        int crossings = 0;
        double peak = 0;
        // Leaving out 1000 samples at each end keeps 6000 samples, or 0.75 s. A 1 kHz tone crosses
        // zero twice a period, so 1500 crossings are expected.
        for (std::size_t i = 1000; i < 7000; ++i) {
            crossings += ((*mono)[i - 1] < 0) != ((*mono)[i] < 0);
            peak = std::max(peak, std::fabs(static_cast<double>((*mono)[i])));
        }
        EXPECT_NEAR(crossings, 1500, 4) << channels;
        // Half of full scale is 16384; the peak may differ by 5%.
        EXPECT_NEAR(peak, 0.5 * 32768, 0.05 * 32768) << channels;
    }
}

// A source that hands out a long file and remembers the largest read asked of it.
class WatchedSource final : public ByteSource {
public:
    explicit WatchedSource(Bytes bytes) : inner_(bytes) {}
    // This records the size asked for, not the count the read returns.
    Result<std::size_t> read(std::span<std::uint8_t> out) override {
        largestRead = std::max(largestRead, out.size());
        return inner_.read(out);
    }
    std::size_t largestRead = 0;

private:
    MemorySource inner_;
};

TEST(EncodeWave, EncodesPieceByPieceAsTheWholeWouldBe) {
    // Ten seconds at 44.1 kHz stereo: many pieces of input, many runs of blocks.
    const auto file = wave(1, 2, 44100, 16, tone16(44100, 2, 441000));
    WatchedSource source(file);
    std::vector<std::uint8_t> blocks;
    std::size_t largestRun = 0;
    const auto report = encodeWave(source, std::nullopt, [&](Bytes run) {
        largestRun = std::max(largestRun, run.size());
        blocks.insert(blocks.end(), run.begin(), run.end());
        return true;
    });
    ASSERT_TRUE(report.ok()) << report.rejection().describe();

    const auto whole = toMono8000(*readPcmWave(file));
    ASSERT_TRUE(whole.ok());
    // Encoding piece by piece must give the same bytes as encoding the whole file converted at
    // once.
    EXPECT_EQ(blocks, media::encodeWma2(*whole));
    EXPECT_EQ(report->samples, whole->size());
    EXPECT_EQ(report->dataBytes, blocks.size());
    // No piece comes near the whole: 16,384 frames read, a few dozen blocks handed on at a time.
    EXPECT_LE(source.largestRead, 16384u * 4);
    EXPECT_LE(largestRun, 64u * 64);
}

TEST(EncodeWave, FitsTheRecordingToTheDataSize) {
    const auto input = wave(1, 1, 8000, 16, pcm16(std::vector<std::int16_t>(3000, 1000)));
    const struct {
        std::optional<std::size_t> dataSize;
        std::size_t expectedData, padded, trimmed;
    } cases[] = {
        {std::nullopt, 6 * 64, 0, 0},  // 3000 samples make 6 blocks
        {640, 640, 5120 - 3000, 0},
        {320, 320, 0, 3000 - 2560},
        {0, 0, 0, 3000},
    };
    for (const auto& c : cases) {
        const auto encoded = encodeWave(input, c.dataSize);
        ASSERT_TRUE(encoded.ok()) << encoded.rejection().describe();
        EXPECT_EQ(encoded->report.paddedSamples, c.padded);
        EXPECT_EQ(encoded->report.trimmedSamples, c.trimmed);
        EXPECT_EQ(encoded->report.dataBytes, c.expectedData);
        const auto recording = media::parseRecording(encoded->recording);
        ASSERT_TRUE(recording.ok());
        EXPECT_EQ(recording->data.size(), c.expectedData);
        // Each data byte stands for 8 samples, which is 512 samples to a 64-byte block. A data
        // size of 0 trims all 3000 samples.
        EXPECT_EQ(recording->sampleCount, 8 * c.expectedData);
        const auto decoded = media::decodeRecording(*recording);
        ASSERT_TRUE(decoded.ok());
        EXPECT_EQ(decoded->size(), 8 * c.expectedData);
    }
}

// 7,082,368 bytes are 110,662 blocks. 2^32 and 2^64 - 64 are both whole blocks, so they reach the
// size check, while 100 is not a multiple of 64.
TEST(EncodeWave, DataSizeIsWholeBlocksUpToWhatASoundObjectHolds) {
    const struct {
        std::size_t dataSize;
        const char* rule;  // nullptr when accepted
    } cases[] = {
        {0, nullptr},
        {64, nullptr},
        {media::kMaxRecordingDataSize, nullptr},
        {100, "data-size-not-whole-blocks"},
        {media::kMaxRecordingDataSize + 64, "data-size-too-large"},
        {4294967296u, "data-size-too-large"},
        {18446744073709551552u, "data-size-too-large"},
    };
    for (const auto& c : cases) {
        const auto checked = checkDataSize(c.dataSize);
        if (!c.rule) {
            EXPECT_TRUE(checked.ok()) << c.dataSize << ": " << checked.rejection().describe();
        } else {
            ASSERT_FALSE(checked.ok()) << c.dataSize;
            EXPECT_EQ(checked.rejection().rule, c.rule) << c.dataSize;
        }
    }
    EXPECT_EQ(media::kMaxRecordingDataSize, 7'082'368u);
    // Even a file with no samples is refused on the data size alone.
    const auto refused = encodeWave(wave(1, 1, 8000, 16, {}), 4294967296u);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.rejection().rule, "data-size-too-large");
}

TEST(EncodeWave, SaysWhatTheDataChunkHeld) {
    auto claimsMore = wave(1, 1, 8000, 16, pcm16(std::vector<std::int16_t>(600, 100)));
    // The size field now claims far more than the 1200 bytes of samples that follow.
    setU32(claimsMore, kDataSizeAt, 2'000'000);
    // 5 bytes of mono 16-bit are 2 frames plus 1 stray byte, which still makes one 64-byte block.
    const auto strayByte = wave(1, 1, 8000, 16, {1, 0, 2, 0, 3});
    const struct {
        const char* name;
        std::vector<std::uint8_t> file;
        std::optional<std::size_t> dataSize;
        std::uint32_t claimed;
        std::uint64_t held, frames;
        std::size_t stray, dataBytes;
    } cases[] = {
        {"whole", wave(1, 1, 8000, 16, pcm16(std::vector<std::int16_t>(600, 100))), {}, 1200, 1200, 600, 0, 128},
        {"claims more than the file holds", claimsMore, {}, 2'000'000, 1200, 600, 0, 128},
        {"no samples", wave(1, 1, 8000, 16, {}), {}, 0, 0, 0, 0, 0},
        {"no samples, with a data size", wave(1, 1, 8000, 16, {}), 640, 0, 0, 0, 0, 640},
        {"a frame short of its last byte", strayByte, {}, 5, 5, 2, 1, 64},
    };
    for (const auto& c : cases) {
        const auto encoded = encodeWave(c.file, c.dataSize);
        ASSERT_TRUE(encoded.ok()) << c.name << ": " << encoded.rejection().describe();
        const auto& data = encoded->report.data;
        // Every file here has its data chunk header at byte 36.
        EXPECT_EQ(data.chunkAt, 36u) << c.name;
        EXPECT_EQ(data.claimedBytes, c.claimed) << c.name;
        EXPECT_EQ(data.heldBytes, c.held) << c.name;
        // Only a claim larger than what was held counts as cut short.
        EXPECT_EQ(data.cutShort(), c.held < c.claimed) << c.name;
        EXPECT_EQ(data.frames, c.frames) << c.name;
        EXPECT_EQ(data.strayBytes, c.stray) << c.name;
        EXPECT_EQ(encoded->report.dataBytes, c.dataBytes) << c.name;
    }
}

// A WAVE header claiming 4 GB of 8-bit silence at 8000 Hz, the samples made as they are read.
class EndlessSilence final : public ByteSource {
public:
    // 8-bit silence is the midpoint, 128. The header claims 0xFFFFFFFF bytes, the most its 32-bit
    // size field holds.
    EndlessSilence() : header_(wave(1, 1, 8000, 8, {})) { setU32(header_, kDataSizeAt, 0xFFFFFFFF); }
    // Every read is filled whole, so this source never ends.
    Result<std::size_t> read(std::span<std::uint8_t> out) override {
        for (auto& b : out) {
            b = at_ < header_.size() ? header_[at_] : 128;
            ++at_;
        }
        return out.size();
    }

private:
    std::vector<std::uint8_t> header_;
    std::size_t at_ = 0;
};

TEST(EncodeWave, StopsAtWhatASoundObjectHolds) {
    EndlessSilence source;
    std::size_t written = 0;
    const auto report = encodeWave(source, std::nullopt, [&](Bytes blocks) {
        written += blocks.size();
        return true;
    });
    ASSERT_FALSE(report.ok());
    // The encode stops with recording-too-long, having handed on no more than a sound object
    // holds.
    EXPECT_EQ(report.rejection().rule, "recording-too-long");
    EXPECT_LE(written, media::kMaxRecordingDataSize);
}

TEST(EncodeWave, StopsWhenTheOutputStops) {
    const auto file = wave(1, 1, 8000, 16, tone16(8000, 1, 80000));
    MemorySource source(file);
    int runs = 0;
    // The callback returns true on the first run and false on the second. runs == 2 shows that
    // nothing was handed on after the false.
    const auto report = encodeWave(source, std::nullopt, [&](Bytes) { return ++runs < 2; });
    ASSERT_FALSE(report.ok());
    EXPECT_EQ(report.rejection().rule, "output-stopped");
    EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace kestrava::tools

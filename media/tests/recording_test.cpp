// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <string>

#include "base/testing/stored_values.h"
#include "media/recording.h"
#include "media_test_support.h"

namespace kestrava::media {
namespace {

using test::audioBytes;
using test::u32At;

// Builds one chunk: the id, zero-filled to 4 bytes by the resize to 8, the body's unpadded size at
// offset 4, the body, and a zero pad byte when the size is odd. A 3-byte body thus gives 12 bytes
// with 3 in its size field.
std::vector<std::uint8_t> chunk(std::string_view id, std::vector<std::uint8_t> body) {
    std::vector<std::uint8_t> out(id.begin(), id.end());
    out.resize(8);
    test::put32(out, 4, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2) out.push_back(0);
    return out;
}

// The size at offset 4 is patched after the chunks are appended and counts everything after
// itself, "WAVE" included, so one 8-byte chunk gives 4 + 8 = 12.
std::vector<std::uint8_t> riffOf(const std::vector<std::vector<std::uint8_t>>& chunks) {
    std::vector<std::uint8_t> out = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    for (const auto& c : chunks) out.insert(out.end(), c.begin(), c.end());
    test::put32(out, 4, static_cast<std::uint32_t>(out.size() - 8));
    return out;
}

// A plain 16-byte format body: tag, channels, rate, bytes per second, block align, bits.
std::vector<std::uint8_t> pcmFormat(std::uint16_t tag) {
    std::vector<std::uint8_t> f(16, 0);
    f[0] = static_cast<std::uint8_t>(tag);
    f[1] = static_cast<std::uint8_t>(tag >> 8);
    f[2] = 1;
    test::put32(f, 4, 8000);
    test::put32(f, 8, 16000);
    f[12] = 2;
    f[14] = 16;
    return f;
}

TEST(Recording, WritesTheStoredWaveLayoutAndReadsItBack) {
    const auto audio = audioBytes(32000);
    const auto riff = writeRecording(audio);
    // 68 bytes of framing: 12 for RIFF and WAVE, 8 + 28 for fmt, 8 + 4 for fact and 8 for the data
    // chunk's header, which puts the audio at offset 68.
    ASSERT_EQ(riff.size(), 32000u + 68);
    EXPECT_EQ(asChars(Bytes(riff).first(4)), "RIFF");
    EXPECT_EQ(u32At(riff, 4), 32000u + 60);
    EXPECT_EQ(asChars(Bytes(riff).subspan(8, 8)), "WAVEfmt ");
    // 28 is the 16 basic bytes, the 2-byte extension size and the 10 extension bytes; the body
    // starts at 20, so the extension size sits at 20 + 16 = 36.
    EXPECT_EQ(u32At(riff, 16), 28u);
    // Format extension: size 10, samples per block 512, encode options 0, super block align 64.
    EXPECT_EQ(storedU16(riff, 36), 10);
    EXPECT_EQ(u32At(riff, 38), 512u);
    EXPECT_EQ(storedU16(riff, 42), 0);
    EXPECT_EQ(u32At(riff, 44), 64u);
    EXPECT_EQ(asChars(Bytes(riff).subspan(48, 4)), "fact");
    // The sample count is the data size in 64-byte blocks times 512 samples each: 32000 / 64 * 512
    // = 256000.
    EXPECT_EQ(u32At(riff, 56), 256000u);
    EXPECT_EQ(asChars(Bytes(riff).subspan(60, 4)), "data");
    EXPECT_EQ(u32At(riff, 64), 32000u);

    auto r = parseRecording(riff);
    ASSERT_TRUE(r) << r.rejection().describe();
    EXPECT_EQ(r->format.formatTag, kWma2FormatTag);
    EXPECT_EQ(r->format.channels, 1);
    EXPECT_EQ(r->format.samplesPerSecond, 8000u);
    // 512 samples at 8000 per second last 64 ms and take one 64-byte block, hence 1000 bytes per
    // second and 32000 bytes / 1000 = 32000 ms of playing time.
    EXPECT_EQ(r->format.averageBytesPerSecond, 1000u);
    EXPECT_EQ(r->format.blockAlign, 64);
    EXPECT_EQ(r->format.bitsPerSample, 16);
    EXPECT_EQ(r->format.samplesPerBlock, 512u);
    EXPECT_EQ(r->format.encodeOptions, 0);
    EXPECT_EQ(r->format.extension.size(), 10u);
    EXPECT_EQ(r->sampleCount, 256000u);
    EXPECT_TRUE(std::equal(r->data.begin(), r->data.end(), audio.begin(), audio.end()));
    EXPECT_EQ(r->data.data(), riff.data() + 68);  // a view, not a copy
    EXPECT_EQ(r->playingTimeMs(), 32000u);
    EXPECT_TRUE(r->playable());
}

// The chunks are out of order and three have odd sizes (LIST 3, junk 1, data 5), so each following
// tag is found only by stepping over a pad byte; fact after data still gives the sample count 40.
TEST(Recording, WalksPastOddChunksByTheirPadByte) {
    const std::vector<std::uint8_t> audio = {1, 2, 3, 4, 5};
    const auto riff = riffOf({chunk("LIST", {9, 9, 9}), chunk("fmt ", pcmFormat(1)), chunk("junk", {7}),
                              chunk("data", audio), chunk("fact", {40, 0, 0, 0})});
    auto r = parseRecording(riff);
    ASSERT_TRUE(r) << r.rejection().describe();
    EXPECT_EQ(r->format.averageBytesPerSecond, 16000u);
    EXPECT_EQ(r->sampleCount, 40u);
    EXPECT_TRUE(std::equal(r->data.begin(), r->data.end(), audio.begin(), audio.end()));
}

TEST(Recording, OtherFormatsParseButAreNotPlayable) {
    for (std::uint16_t tag : {std::uint16_t{1}, std::uint16_t{0x0160}, std::uint16_t{0x0162}}) {
        // pcmFormat gives a 16-byte body with no extension, which the parser accepts for each of
        // these tags.
        auto r = parseRecording(riffOf({chunk("fmt ", pcmFormat(tag)), chunk("data", {0, 0})}));
        ASSERT_TRUE(r) << r.rejection().describe();
        EXPECT_EQ(r->format.formatTag, tag);
        EXPECT_FALSE(r->playable());
    }
}

TEST(Recording, RejectsBrokenFilesNamingRuleAndPlace) {
    const auto good = writeRecording(audioBytes(640));
    auto patched = [&](std::size_t at, std::string_view bytes) {
        auto b = good;
        std::copy(bytes.begin(), bytes.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
        return b;
    };
    auto truncated = good;
    // One byte short, so the RIFF size claims one byte past the end.
    truncated.resize(good.size() - 1);
    auto longFmt = good;
    // The fmt chunk's size field at 16 now runs past the file.
    test::put32(longFmt, 16, 5000);
    auto longExtension = good;
    longExtension[36] = 30;  // the extension claims more than the 28-byte chunk holds

    // Each case names the rule and the offset reported: the failing chunk's header (12), the field
    // itself (4, 8, 36), the end of a too-short input (5) or the start of a short fmt body (20); a
    // missing chunk is reported at 12, where the chunk list begins.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* rule;
        std::size_t offset;
    } cases[] = {
        {"not RIFF", patched(0, "RIFX"), "riff-signature", 0},
        {"not WAVE", patched(8, "AVI "), "riff-form-type", 8},
        {"too short for the header", {'R', 'I', 'F', 'F', 1}, "riff-truncated", 5},
        {"RIFF size past the end", truncated, "riff-size-past-end", 4},
        {"no fmt chunk", patched(12, "junk"), "missing-fmt-chunk", 12},
        {"no data chunk", patched(60, "datx"), "missing-data-chunk", 12},
        {"chunk past the end", longFmt, "chunk-past-end", 12},
        {"format extension past its chunk", longExtension, "fmt-extension-past-end", 36},
        {"format too short", riffOf({chunk("fmt ", {1, 0, 1, 0}), chunk("data", {})}), "fmt-too-short", 20},
    };
    for (const auto& c : cases) {
        auto r = parseRecording(c.bytes);
        ASSERT_FALSE(r) << c.what;
        EXPECT_EQ(r.rejection().rule, c.rule) << c.what << ": " << r.rejection().describe();
        EXPECT_EQ(r.rejection().offset, c.offset) << c.what;
        // Each rejection must also carry a non-empty detail.
        EXPECT_FALSE(r.rejection().detail.empty()) << c.what;
    }
}

}  // namespace
}  // namespace kestrava::media

// kestrava-encode's parts: reading PCM WAVE files, converting to 8000 Hz
// mono, and fitting the recording to a data size.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "media/decode/recording_decoder.h"
#include "media/recording.h"
#include "tools/encode/encode_wave.h"
#include "tools/encode/pcm_wave.h"
#include "tools/encode/resample.h"

namespace kestrava::tools {
namespace {

void put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
void putTag(std::vector<std::uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

// A WAVE file with the given format fields and raw sample bytes.
std::vector<std::uint8_t> wave(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                               const std::vector<std::uint8_t>& samples, bool extensible = false) {
    std::vector<std::uint8_t> fmt;
    const std::uint16_t align = static_cast<std::uint16_t>(channels * ((bits + 7) / 8));
    put16(fmt, extensible ? 0xFFFE : tag);
    put16(fmt, channels);
    put32(fmt, rate);
    put32(fmt, rate * align);
    put16(fmt, align);
    put16(fmt, bits);
    if (extensible) {
        put16(fmt, 22);
        put16(fmt, bits);
        put32(fmt, 0);
        put16(fmt, tag);  // the sub-format GUID begins with the format tag
        const std::uint8_t rest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        fmt.insert(fmt.end(), rest, rest + 14);
    }
    std::vector<std::uint8_t> file;
    putTag(file, "RIFF");
    put32(file, static_cast<std::uint32_t>(4 + 8 + fmt.size() + 8 + samples.size()));
    putTag(file, "WAVE");
    putTag(file, "fmt ");
    put32(file, static_cast<std::uint32_t>(fmt.size()));
    file.insert(file.end(), fmt.begin(), fmt.end());
    putTag(file, "data");
    put32(file, static_cast<std::uint32_t>(samples.size()));
    file.insert(file.end(), samples.begin(), samples.end());
    return file;
}

std::vector<std::uint8_t> pcm16(const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> b;
    for (auto s : samples) put16(b, static_cast<std::uint16_t>(s));
    return b;
}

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
    };
    for (const auto& c : cases) {
        const auto audio = readPcmWave(c.file);
        ASSERT_TRUE(audio.ok()) << c.name << ": " << audio.rejection().describe();
        ASSERT_EQ(audio->interleaved.size(), 2u) << c.name;
        EXPECT_FLOAT_EQ(audio->interleaved[0], 0.5f) << c.name;
        EXPECT_FLOAT_EQ(audio->interleaved[1], -0.25f) << c.name;
    }
}

TEST(PcmWave, RejectsWhatItCannotRead) {
    auto badAlign = wave(1, 2, 8000, 16, pcm16({1, 2}));
    badAlign[32] = 3;  // block align
    auto truncated = wave(1, 1, 8000, 16, pcm16({1, 2}));
    truncated.resize(30);
    const struct {
        const char* name;
        std::vector<std::uint8_t> file;
        std::string rule;
    } cases[] = {
        {"not RIFF", std::vector<std::uint8_t>(44, 0), "wave-signature"},
        {"compressed", wave(0x55, 1, 8000, 16, pcm16({1, 2})), "wave-not-pcm"},
        {"12-byte samples", wave(1, 1, 8000, 96, {}), "wave-sample-size"},
        {"block align", badAlign, "wave-block-align"},
        {"cut inside fmt", truncated, "wave-chunk-past-end"},
    };
    for (const auto& c : cases) {
        const auto audio = readPcmWave(c.file);
        ASSERT_FALSE(audio.ok()) << c.name;
        EXPECT_EQ(audio.rejection().rule, c.rule) << c.name;
    }
}

TEST(Resample, MixesDownAndConvertsTheRate) {
    // One second of a 1 kHz tone at 16 kHz in both channels.
    PcmAudio audio{16000, 2, {}};
    for (int i = 0; i < 16000; ++i) {
        const float v = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 1000 * i / 16000.0));
        audio.interleaved.push_back(v);
        audio.interleaved.push_back(v);
    }
    const auto mono = toMono8000(audio);
    ASSERT_TRUE(mono.ok());
    EXPECT_NEAR(static_cast<double>(mono->size()), 8000.0, 32.0);
    // Still a 1 kHz tone: 2000 zero crossings a second, give or take the edges.
    int crossings = 0;
    double peak = 0;
    for (std::size_t i = 1000; i < 7000; ++i) {
        crossings += ((*mono)[i - 1] < 0) != ((*mono)[i] < 0);
        peak = std::max(peak, std::fabs(static_cast<double>((*mono)[i])));
    }
    EXPECT_NEAR(crossings, 1500, 4);
    EXPECT_GT(peak, 0.3 * 32768);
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
        EXPECT_EQ(encoded->paddedSamples, c.padded);
        EXPECT_EQ(encoded->trimmedSamples, c.trimmed);
        const auto recording = media::parseRecording(encoded->recording);
        ASSERT_TRUE(recording.ok());
        EXPECT_EQ(recording->data.size(), c.expectedData);
        EXPECT_EQ(recording->sampleCount, 8 * c.expectedData);
        const auto decoded = media::decodeRecording(*recording);
        ASSERT_TRUE(decoded.ok());
        EXPECT_EQ(decoded->size(), 8 * c.expectedData);
    }
    const auto odd = encodeWave(input, 100);
    ASSERT_FALSE(odd.ok());
    EXPECT_EQ(odd.rejection().rule, "data-size-not-whole-blocks");
}

}  // namespace
}  // namespace kestrava::tools

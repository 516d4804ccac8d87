// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/encode/pcm_wave.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string>
#include <string_view>

#include "base/cursor.h"
#include "media/wave_layout.h"

namespace kestrava::tools {

namespace {

namespace wave = media::wave;

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// The extensible format's fields end with the sub-format GUID at byte 24.
constexpr std::size_t kFormatBytesUsed = 40;

// One sample at `p` (which holds `bytes` bytes) as a float of full scale +-1.
float sampleAt(const std::uint8_t* p, int bytes, bool isFloat) {
    // Each sample is read little-endian and sign-extended by hand. The size is 1 to 4, as
    // parseFormat allows, and 4 covers both 32-bit integers and floats.
    switch (bytes) {
    case 1:
        // 8-bit samples are unsigned with 128 as zero: 0 gives -1.0 and 255 gives 127/128.
        return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 2:
        return static_cast<std::int16_t>(p[0] | (p[1] << 8)) / 32768.0f;
    case 3: {
        // The three bytes fill the top of a 32-bit word, and the arithmetic shift right by 8
        // brings the sign down: 00 00 80 becomes -8388608, which is -1.0.
        const std::int32_t v = static_cast<std::int32_t>((std::uint32_t{p[0]} << 8) | (std::uint32_t{p[1]} << 16) |
                                                         (std::uint32_t{p[2]} << 24)) >> 8;
        return static_cast<float>(v) / 8388608.0f;
    }
    default: {
        const std::uint32_t u = std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
                                (std::uint32_t{p[3]} << 24);
        if (isFloat) return std::bit_cast<float>(u);
        // The division is done in double, where the 32-bit value is exact, and the result is
        // rounded to float once.
        return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(u)) / 2147483648.0);
    }
    }
}

// The "fmt " chunk's body (its first bytes, up to kFormatBytesUsed); `at` is
// the body's offset in the file.
Result<PcmFormat> parseFormat(Bytes body, std::size_t at) {
    Cursor in(body, at);
    const Cursor::Fields basic = in.fields<wave::kFormatBase>("wave-fmt-too-short");
    if (!in) return in.rejection("the format chunk is under 16 bytes");
    std::uint16_t tag = basic.u16(wave::kFormatTag);
    const std::uint16_t channels = basic.u16(wave::kChannels);
    const std::uint32_t rate = basic.u32(wave::kSamplesPerSecond);
    const std::uint16_t blockAlign = basic.u16(wave::kBlockAlign);
    const std::uint16_t bits = basic.u16(wave::kBitsPerSample);
    // A tag from the sub-format replaces the extensible tag, and the checks below apply to it
    // alone. A body too short to hold the sub-format is refused.
    if (tag == kFormatExtensible) {
        // The sub-format GUID's first two bytes carry the actual format tag.
        in.seek(at + wave::kSubFormat, "wave-extensible-too-short", at);
        tag = in.u16("wave-extensible-too-short", at);
        if (!in) return in.rejection("the extensible format lacks its sub-format");
    }
    const bool isFloat = tag == kFormatFloat;
    if (tag != kFormatPcm && !isFloat)
        return reject("wave-not-pcm", at, "format tag " + std::to_string(tag) + " is not PCM or float");
    if (channels < 1 || channels > kMaxChannels)
        return reject("wave-channels", at + wave::kChannels,
                      std::to_string(channels) + " channels, outside 1 to " + std::to_string(kMaxChannels));
    if (rate < kMinSampleRate || rate > kMaxSampleRate)
        return reject("wave-sample-rate", at + wave::kSamplesPerSecond,
                      "a sample rate of " + std::to_string(rate) + " Hz, outside " + std::to_string(kMinSampleRate) +
                          " to " + std::to_string(kMaxSampleRate) + " Hz");
    // Bits round up to whole bytes: 12-bit samples take 2 bytes and 20-bit samples take 3. Float
    // needs exactly 32 bits; integers may have 1 to 32.
    const int bytes = (bits + 7) / 8;
    if ((isFloat && bits != 32) || (!isFloat && (bytes < 1 || bytes > 4)))
        return reject("wave-sample-size", at + wave::kBitsPerSample, std::to_string(bits) + "-bit samples are not supported");
    // Block align must equal the frame's size exactly, for example 6 for 24-bit stereo; any other
    // value is refused rather than used.
    if (blockAlign != bytes * channels)
        return reject("wave-block-align", at + wave::kBlockAlign, "block align does not match channels and sample size");
    return PcmFormat{static_cast<int>(rate), channels, bytes, isFloat};
}

// Reads and drops `count` bytes; how many there were.
Result<std::uint64_t> skip(ByteSource& source, std::uint64_t count) {
    // Drops bytes in 4 KiB pieces. A short read means the source has ended, so the count returned
    // can be under `count`, and callers compare it.
    std::array<std::uint8_t, 4096> scratch;
    std::uint64_t done = 0;
    while (done < count) {
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(scratch.size(), count - done));
        const auto got = source.read(std::span(scratch).first(want));
        if (!got) return got.rejection();
        done += *got;
        if (*got < want) break;
    }
    return done;
}

}  // namespace

Result<PcmWaveReader> PcmWaveReader::open(ByteSource& source) {
    std::array<std::uint8_t, wave::kRiffHeaderSize> riff{};
    const auto riffRead = source.read(riff);
    if (!riffRead) return riffRead.rejection();
    // "RIFF", the size of what follows, "WAVE".
    Cursor riffHeader(Bytes(riff).first(*riffRead));
    const std::string_view signature = asChars(riffHeader.bytes(wave::kTagSize, "wave-signature"));
    (void)riffHeader.u32("wave-signature");  // the size of what follows: a stream is read to where it ends
    const std::string_view formType = asChars(riffHeader.bytes(wave::kTagSize, "wave-signature"));
    if (!riffHeader || signature != "RIFF" || formType != "WAVE") return reject("wave-signature", 0, "not a RIFF WAVE file");

    std::optional<PcmFormat> format;
    // `at` is the file offset of each chunk header. It is kept only for rejections, since the
    // source is read straight through.
    for (std::size_t at = riff.size();;) {
        std::array<std::uint8_t, wave::kChunkHeaderSize> header{};
        const auto headerRead = source.read(header);
        if (!headerRead) return headerRead.rejection();
        // An end of file between chunks means the data chunk never came; which rejection is given
        // depends on whether a format was seen.
        if (*headerRead == 0) {
            if (!format) return reject("wave-missing-fmt", at, "the file has no \"fmt \" chunk");
            return reject("wave-missing-data", at, "the file has no \"data\" chunk");
        }
        Cursor chunk(Bytes(header).first(*headerRead), at);
        const Cursor::Fields fields = chunk.fields<wave::kChunkHeaderSize>("wave-chunk-header");
        if (!chunk) return chunk.rejection("a chunk header runs past the end of the file");
        const std::string_view tag = asChars(fields.bytes(wave::kChunkTag, wave::kTagSize));
        const std::uint32_t size = fields.u32(wave::kChunkSize);
        if (tag == "data") {
            if (!format) return reject("wave-data-before-fmt", at, "the \"data\" chunk comes before the \"fmt \" chunk");
            // The reader starts at the data body without reading it, and chunks after the data
            // chunk are never looked at.
            return PcmWaveReader(source, *format, at, size);
        }
        std::uint64_t held = 0;
        // Only the first fmt chunk is parsed; a later one is skipped like any other chunk.
        if (tag == "fmt " && !format) {
            std::array<std::uint8_t, kFormatBytesUsed> body{};
            // At most 40 bytes of the body are read. A body under 16 bytes reaches parseFormat
            // short and is refused there.
            const auto used = std::span(body).first(std::min<std::size_t>(size, body.size()));
            const auto bodyRead = source.read(used);
            if (!bodyRead) return bodyRead.rejection();
            if (*bodyRead < used.size())
                return reject("wave-chunk-past-end", at, "a chunk reaches past the end of the file");
            auto parsed = parseFormat(used, at + wave::kChunkHeaderSize);
            if (!parsed) return parsed.rejection();
            format = *parsed;
            held = used.size();
        }
        // held never exceeds size, because the fmt read is capped by it. Fewer bytes skipped than
        // claimed means the chunk ran past the end of the file.
        const auto skipped = skip(source, size - held);
        if (!skipped) return skipped.rejection();
        held += *skipped;
        if (held < size) return reject("wave-chunk-past-end", at, "a chunk reaches past the end of the file");
        // A body of odd size is followed by a pad byte (tolerated missing at the end).
        if (size & 1u) {
            // The pad byte's count is not checked, so a missing pad at the end is accepted, and
            // the next header read then finds the end.
            const auto pad = skip(source, 1);
            if (!pad) return pad.rejection();
        }
        at += wave::kChunkHeaderSize + wave::paddedBodySize(size);
    }
}

PcmWaveReader::PcmWaveReader(ByteSource& source, const PcmFormat& format, std::size_t dataAt, std::uint32_t claimed)
    : source_(&source), format_(format), bytesLeft_(claimed), atEnd_(claimed == 0) {
    data_.chunkAt = dataAt;
    data_.claimedBytes = claimed;
}

Result<void> PcmWaveReader::read(std::size_t maxFrames, std::vector<float>& out) {
    out.clear();
    if (atEnd_) return {};
    const std::size_t frameBytes = format_.frameBytes();
    // Each read asks for a whole number of frames unless fewer bytes are left than that. That
    // happens only on the last read, so a partial frame can only come at the end.
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(std::uint64_t{maxFrames} * frameBytes, bytesLeft_));
    raw_.resize(want);
    const auto got = source_->read(raw_);
    if (!got) return got.rejection();
    bytesLeft_ -= *got;
    data_.heldBytes += *got;
    // The source gives fewer bytes than asked only at its end.
    if (*got < want || bytesLeft_ == 0) atEnd_ = true;

    // With 4-byte frames, a claim of 10 bytes read in full gives 2 frames and 2 stray bytes. If
    // the file holds only 7, it gives 1 frame, 3 stray bytes and heldBytes 7.
    const std::size_t frames = *got / frameBytes;
    data_.frames += frames;
    if (atEnd_) data_.strayBytes = *got % frameBytes;
    const std::size_t count = frames * static_cast<std::size_t>(format_.channels);
    out.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        out[i] = sampleAt(raw_.data() + i * static_cast<std::size_t>(format_.sampleBytes), format_.sampleBytes,
                          format_.isFloat);
    return {};
}

Result<PcmAudio> readPcmWave(Bytes file) {
    MemorySource source(file);
    auto reader = PcmWaveReader::open(source);
    if (!reader) return reader.rejection();
    PcmAudio audio{reader->format().sampleRate, reader->format().channels, {}};
    std::vector<float> piece;
    while (!reader->atEnd()) {
        // The whole audio is gathered in pieces of 65536 frames, interleaved as read.
        KESTRAVA_CHECK(reader->read(1 << 16, piece));
        audio.interleaved.insert(audio.interleaved.end(), piece.begin(), piece.end());
    }
    return audio;
}

}  // namespace kestrava::tools

// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/recording.h"

#include "base/byte_sink.h"
#include "base/text.h"
#include "media/rules.h"
#include "media/wave_layout.h"

#include <algorithm>
#include <optional>
#include <string>

namespace kestrava::media {

namespace {

constexpr std::uint16_t kStoredChannels = 1;
constexpr std::uint32_t kStoredSampleRate = 8000;
constexpr std::uint32_t kStoredBytesPerSecond = 1000;
constexpr std::uint16_t kStoredBlockAlign = 64;
constexpr std::uint16_t kStoredBitsPerSample = 16;
constexpr std::uint32_t kStoredSamplesPerBlock = 512;
constexpr std::uint32_t kStoredSuperBlockAlign = 64;

bool hasTag(Bytes b, std::size_t at, std::string_view tag) {
    return at <= b.size() && b.size() - at >= 4 && asChars(b.subspan(at, 4)) == tag;
}

// The tag at `at`, as much of it as the file holds.
std::string tagText(Bytes b, std::size_t at) { return printableName(b.subspan(at, std::min<std::size_t>(4, b.size() - at))); }

// Reads the "fmt " body; `at` is the body's offset in the whole file, for messages.
Result<RecordingFormat> parseFormat(Bytes body, std::size_t at) {
    if (body.size() < wave::kFormatBase)
        return reject(rule::kFmtTooShort, at, "the format chunk holds " + std::to_string(body.size()) +
                                               " bytes, fewer than 16");
    RecordingFormat f;
    ByteReader in(body, at);
    ByteReader::Fields basic;
    in.fields(wave::kFormatBase, basic);  // the room was checked above
    f.formatTag = basic.u16(wave::kFormatTag);
    f.channels = basic.u16(wave::kChannels);
    f.samplesPerSecond = basic.u32(wave::kSamplesPerSecond);
    f.averageBytesPerSecond = basic.u32(wave::kAverageBytesPerSecond);
    f.blockAlign = basic.u16(wave::kBlockAlign);
    f.bitsPerSample = basic.u16(wave::kBitsPerSample);
    if (auto extensionSize = readU16(body, wave::kExtensionSize)) {
        const std::size_t extAt = wave::kExtension;
        if (body.size() - extAt < *extensionSize)
            return reject(rule::kFmtExtensionPastEnd, at + wave::kExtensionSize,
                          "the format extension claims " + std::to_string(*extensionSize) + " bytes, the chunk holds " +
                              std::to_string(body.size() - extAt));
        f.extension = body.subspan(extAt, *extensionSize);
        // The WMA extension begins with samples per block and encode options.
        if (auto spb = readU32(f.extension, 0)) f.samplesPerBlock = *spb;
        if (auto options = readU16(f.extension, 4)) f.encodeOptions = *options;
    }
    return f;
}

}  // namespace

std::uint32_t Recording::playingTimeMs() const {
    if (format.averageBytesPerSecond == 0) return 0;
    return static_cast<std::uint32_t>(std::uint64_t{data.size()} * 1000 / format.averageBytesPerSecond);
}

bool Recording::playable() const {
    return format.formatTag == kWma2FormatTag && format.channels == kStoredChannels &&
           format.samplesPerSecond == kStoredSampleRate && format.blockAlign == kStoredBlockAlign;
}

Result<Recording> parseRecording(Bytes riff) {
    if (!hasTag(riff, 0, "RIFF")) return reject(rule::kRiffSignature, 0, "the recording does not begin with \"RIFF\"");
    const auto riffSize = readU32(riff, wave::kRiffSize);
    if (!riffSize) return reject(rule::kRiffTruncated, riff.size(), "the recording ends inside its RIFF header");
    if (!hasTag(riff, wave::kFormType, "WAVE"))
        return reject(rule::kRiffFormType, wave::kFormType,
                      "the form type is \"" + tagText(riff, wave::kFormType) + "\", not \"WAVE\"");
    if (*riffSize > riff.size() - wave::kFormType)
        return reject(rule::kRiffSizePastEnd, wave::kRiffSize, "the RIFF size " + std::to_string(*riffSize) + " reaches past the " +
                                                   std::to_string(riff.size()) + " bytes of the recording");
    const std::size_t end = std::size_t{*riffSize} + wave::kFormType;

    Recording r;
    r.riff = riff.first(end);
    std::optional<std::size_t> formatAt, dataAt;
    std::size_t at = wave::kRiffHeaderSize;
    while (at < end) {
        ByteReader chunk(riff.first(end).subspan(at), at);
        ByteReader::Fields header;
        if (!chunk.fields(wave::kChunkHeaderSize, header))
            return reject(rule::kChunkHeaderPastEnd, at, "a chunk header needs 8 bytes");
        const std::uint32_t size = header.u32(wave::kChunkSize);
        const std::size_t bodyAt = at + wave::kChunkHeaderSize;
        if (size > end - bodyAt)
            return reject(rule::kChunkPastEnd, at, "chunk \"" + tagText(riff, at) + "\" of " + std::to_string(size) +
                                                    " bytes reaches past the end of the RIFF form");
        const Bytes body = riff.subspan(bodyAt, size);
        if (hasTag(riff, at, "fmt ") && !formatAt) {
            auto format = parseFormat(body, bodyAt);
            if (!format) return format.rejection();
            r.format = std::move(*format);
            formatAt = at;
        } else if (hasTag(riff, at, "fact") && size >= 4) {
            r.sampleCount = *readU32(body, 0);
        } else if (hasTag(riff, at, "data") && !dataAt) {
            r.data = body;
            dataAt = at;
        }
        // The pad byte after an odd body may be missing at the very end.
        at = bodyAt + wave::paddedBodySize(size);
    }
    if (!formatAt)
        return reject(rule::kMissingFmtChunk, wave::kRiffHeaderSize, "the recording has no \"fmt \" chunk");
    if (!dataAt)
        return reject(rule::kMissingDataChunk, wave::kRiffHeaderSize, "the recording has no \"data\" chunk");
    return r;
}

std::vector<std::uint8_t> recordingHeader(std::uint32_t dataSize) {
    std::vector<std::uint8_t> out;
    out.reserve(kRecordingHeaderBytes);
    ByteSink sink(out);
    auto tag = [&](std::string_view t) { out.insert(out.end(), t.begin(), t.end()); };
    auto u16 = [&](std::uint16_t v) { sink.u16(v); };
    auto u32 = [&](std::uint32_t v) { sink.u32(v); };
    const std::uint32_t pad = dataSize & 1u;  // the stored sizes are even; an odd body gets its pad byte
    tag("RIFF");
    u32(dataSize + 60 + pad);
    tag("WAVE");
    tag("fmt ");
    u32(28);
    u16(kWma2FormatTag);
    u16(kStoredChannels);
    u32(kStoredSampleRate);
    u32(kStoredBytesPerSecond);
    u16(kStoredBlockAlign);
    u16(kStoredBitsPerSample);
    u16(10);  // extension: samples per block, encode options, super block align
    u32(kStoredSamplesPerBlock);
    u16(0);
    u32(kStoredSuperBlockAlign);
    tag("fact");
    u32(4);
    u32(8 * dataSize);  // 512 samples per 64-byte block
    tag("data");
    u32(dataSize);
    return out;
}

std::vector<std::uint8_t> writeRecording(Bytes wmaBlocks) {
    auto out = recordingHeader(static_cast<std::uint32_t>(wmaBlocks.size()));
    out.reserve(kRecordingHeaderBytes + wmaBlocks.size() + 1);
    out.insert(out.end(), wmaBlocks.begin(), wmaBlocks.end());
    if (wmaBlocks.size() & 1u) out.push_back(0);
    return out;
}

}  // namespace kestrava::media

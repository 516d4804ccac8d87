// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/recording.h"

#include "base/byte_sink.h"
#include "base/cursor.h"
#include "base/text.h"
#include "media/rules.h"
#include "media/wave_layout.h"

#include <algorithm>
#include <optional>
#include <string>

namespace kestrava::media {

namespace {

// This is the format every recording written here declares, and playable() compares a parsed
// recording against four of these values.
constexpr std::uint16_t kStoredChannels = 1;
constexpr std::uint32_t kStoredSampleRate = 8000;
constexpr std::uint32_t kStoredBytesPerSecond = 1000;
constexpr std::uint16_t kStoredBlockAlign = 64;
constexpr std::uint16_t kStoredBitsPerSample = 16;
constexpr std::uint32_t kStoredSamplesPerBlock = 512;
constexpr std::uint32_t kStoredSuperBlockAlign = 64;

// The tag at `at`, as much of it as the file holds.
std::string tagText(Bytes b, std::size_t at) {
    // A tag cut short by the end of the file gives fewer than 4 characters, and `at` must not
    // exceed b.size().
    return printableName(b.subspan(at, std::min<std::size_t>(wave::kTagSize, b.size() - at)));
}

// Reads the "fmt " body; `at` is the body's offset in the whole file, for messages.
Result<RecordingFormat> parseFormat(Bytes body, std::size_t at) {
    // The 16 basic bytes are required, and the u16 extension size after them is optional. When
    // that size is present, the whole extension must fit in the chunk.
    Cursor in(body, at);
    const Cursor::Fields basic = in.fields<wave::kFormatBase>(rule::kFmtTooShort);
    if (!in)
        return in.rejection("the format chunk holds " + std::to_string(body.size()) + " bytes, fewer than 16");
    RecordingFormat f;
    f.formatTag = basic.u16(wave::kFormatTag);
    f.channels = basic.u16(wave::kChannels);
    f.samplesPerSecond = basic.u32(wave::kSamplesPerSecond);
    f.averageBytesPerSecond = basic.u32(wave::kAverageBytesPerSecond);
    f.blockAlign = basic.u16(wave::kBlockAlign);
    f.bitsPerSample = basic.u16(wave::kBitsPerSample);
    const std::uint16_t extensionSize = in.u16(rule::kFmtExtensionPastEnd);
    if (!in) return f;  // no room for an extension's size: the format has none
    f.extension = in.bytes(extensionSize, rule::kFmtExtensionPastEnd, at + wave::kExtensionSize);
    if (!in)
        return in.rejection("the format extension claims " + std::to_string(extensionSize) +
                            " bytes, the chunk holds " + std::to_string(body.size() - wave::kExtension));
    // The WMA extension begins with samples per block and encode options;
    // those a shorter extension lacks stay zero.
    Cursor extension(f.extension);
    // The stored extension is 10 bytes, so both fields are present and its trailing u32 super
    // block align is left unread.
    f.samplesPerBlock = extension.u32(rule::kFmtExtensionPastEnd);
    f.encodeOptions = extension.u16(rule::kFmtExtensionPastEnd);
    return f;
}

}  // namespace

// 640 data bytes at 1000 bytes a second give 640 ms. The 64-bit product keeps sizes near 4 GiB
// from overflowing before the division, and a zero rate gives 0 rather than a division by zero.
std::uint32_t Recording::playingTimeMs() const {
    if (format.averageBytesPerSecond == 0) return 0;
    return static_cast<std::uint32_t>(std::uint64_t{data.size()} * 1000 / format.averageBytesPerSecond);
}

// Bits per sample and bytes per second are not compared.
bool Recording::playable() const {
    return format.formatTag == kWma2FormatTag && format.channels == kStoredChannels &&
           format.samplesPerSecond == kStoredSampleRate && format.blockAlign == kStoredBlockAlign;
}

// The RIFF header is checked, the view is trimmed to the declared size, and the chunks are walked.
// The first "fmt " and the first "data" chunk are kept and later copies are skipped, every "fact"
// chunk overwrites the sample count, and other tags are passed over.
Result<Recording> parseRecording(Bytes riff) {
    // "RIFF", the size of what follows, "WAVE".
    Cursor in(riff);
    const Bytes signature = in.bytes(wave::kTagSize, rule::kRiffSignature);
    if (!in || asChars(signature) != "RIFF")
        return reject(rule::kRiffSignature, 0, "the recording does not begin with \"RIFF\"");
    const std::uint32_t riffSize = in.u32(rule::kRiffTruncated, riff.size());
    if (!in) return in.rejection("the recording ends inside its RIFF header");
    const Bytes formType = in.bytes(wave::kTagSize, rule::kRiffFormType);
    if (!in || asChars(formType) != "WAVE")
        return reject(rule::kRiffFormType, wave::kFormType,
                      "the form type is \"" + tagText(riff, wave::kFormType) + "\", not \"WAVE\"");
    // The size counts from the form type, so it may not exceed what follows it. The subtraction
    // cannot underflow because the form type has just been read.
    if (riffSize > riff.size() - wave::kFormType)
        return reject(rule::kRiffSizePastEnd, wave::kRiffSize, "the RIFF size " + std::to_string(riffSize) + " reaches past the " +
                                                   std::to_string(riff.size()) + " bytes of the recording");
    // Bytes past `end` are ignored.
    const std::size_t end = std::size_t{riffSize} + wave::kFormType;

    Recording r;
    // The riff view, the data and the format extension are all views into `riff`, so the input
    // must outlive the result.
    r.riff = riff.first(end);
    std::optional<std::size_t> formatAt, dataAt;
    Cursor form(r.riff);
    // The pad byte after an odd body may be missing at the very end.
    for (std::size_t at = wave::kRiffHeaderSize; at < end;) {
        form.seek(at, rule::kChunkHeaderPastEnd);
        const Cursor::Fields header = form.fields<wave::kChunkHeaderSize>(rule::kChunkHeaderPastEnd);
        if (!form) return form.rejection("a chunk header needs 8 bytes");
        const std::string_view tag = asChars(header.bytes(wave::kChunkTag, wave::kTagSize));
        const std::uint32_t size = header.u32(wave::kChunkSize);
        const std::size_t bodyAt = form.offset();
        const Bytes body = form.bytes(size, rule::kChunkPastEnd, at);
        if (!form)
            return form.rejection("chunk \"" + tagText(riff, at) + "\" of " + std::to_string(size) +
                                  " bytes reaches past the end of the RIFF form");
        // A second "fmt " chunk is skipped, so it cannot replace the first one.
        if (tag == "fmt " && !formatAt) {
            KESTRAVA_TRY(r.format, parseFormat(body, bodyAt));
            formatAt = at;
        } else if (tag == "fact") {
            Cursor fact(body);
            const std::uint32_t samples = fact.u32(rule::kChunkPastEnd);
            if (fact) r.sampleCount = samples;  // a shorter "fact" says nothing
        } else if (tag == "data" && !dataAt) {
            r.data = body;
            dataAt = at;
        }
        // When the last body is odd and its pad byte is absent, this lands one past `end`, and the
        // `at < end` test stops the loop without a read.
        at = bodyAt + wave::paddedBodySize(size);
    }
    if (!formatAt)
        return reject(rule::kMissingFmtChunk, wave::kRiffHeaderSize, "the recording has no \"fmt \" chunk");
    if (!dataAt)
        return reject(rule::kMissingDataChunk, wave::kRiffHeaderSize, "the recording has no \"data\" chunk");
    return r;
}

// The header stops after the data chunk's size and writeRecording appends the blocks. The 60 in
// the RIFF size is 4 for WAVE, 8 + 28 for fmt, 8 + 4 for fact and 8 for the data chunk header.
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
    // 28 is the 16 basic bytes, the 2-byte extension size and the 10-byte extension.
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
    // 640 bytes give 5120 samples.
    u32(8 * dataSize);  // 512 samples per 64-byte block
    tag("data");
    u32(dataSize);
    return out;
}

// For 641 bytes the header declares a data size of 641 and a RIFF size of 702, and a zero pad byte
// follows so the file matches that size.
std::vector<std::uint8_t> writeRecording(Bytes wmaBlocks) {
    auto out = recordingHeader(static_cast<std::uint32_t>(wmaBlocks.size()));
    out.reserve(kRecordingHeaderBytes + wmaBlocks.size() + 1);
    out.insert(out.end(), wmaBlocks.begin(), wmaBlocks.end());
    if (wmaBlocks.size() & 1u) out.push_back(0);
    return out;
}

}  // namespace kestrava::media

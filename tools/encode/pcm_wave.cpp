#include "tools/encode/pcm_wave.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <string>
#include <string_view>

namespace kestrava::tools {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

bool hasTag(Bytes b, std::size_t at, std::string_view tag) {
    return at <= b.size() && b.size() - at >= 4 && asChars(b.subspan(at, 4)) == tag;
}

// One sample at `p` (which holds `bytes` bytes) as a float of full scale +-1.
float sampleAt(const std::uint8_t* p, int bytes, bool isFloat) {
    switch (bytes) {
    case 1:
        return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 2:
        return static_cast<std::int16_t>(p[0] | (p[1] << 8)) / 32768.0f;
    case 3: {
        const std::int32_t v = static_cast<std::int32_t>((std::uint32_t{p[0]} << 8) | (std::uint32_t{p[1]} << 16) |
                                                         (std::uint32_t{p[2]} << 24)) >> 8;
        return static_cast<float>(v) / 8388608.0f;
    }
    default: {
        const std::uint32_t u = std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
                                (std::uint32_t{p[3]} << 24);
        if (isFloat) return std::bit_cast<float>(u);
        return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(u)) / 2147483648.0);
    }
    }
}

}  // namespace

Result<PcmAudio> readPcmWave(Bytes file) {
    if (!hasTag(file, 0, "RIFF") || !hasTag(file, 8, "WAVE"))
        return reject("wave-signature", 0, "not a RIFF WAVE file");
    std::optional<Bytes> format, data;
    std::size_t formatAt = 0;
    for (std::size_t at = 12; at < file.size();) {
        const auto size = readU32(file, at + 4);
        if (!size) return reject("wave-chunk-header", at, "a chunk header runs past the end of the file");
        const std::size_t bodyAt = at + 8;
        // Tolerate a data chunk whose size reaches past the end (streams written
        // before their length was known): take what is there.
        const std::size_t bodySize = std::min<std::size_t>(*size, file.size() - bodyAt);
        if (bodySize < *size && !hasTag(file, at, "data"))
            return reject("wave-chunk-past-end", at, "a chunk reaches past the end of the file");
        if (hasTag(file, at, "fmt ") && !format) {
            format = file.subspan(bodyAt, bodySize);
            formatAt = bodyAt;
        } else if (hasTag(file, at, "data") && !data) {
            data = file.subspan(bodyAt, bodySize);
        }
        at = bodyAt + bodySize + (bodySize & 1u);
    }
    if (!format) return reject("wave-missing-fmt", 12, "the file has no \"fmt \" chunk");
    if (!data) return reject("wave-missing-data", 12, "the file has no \"data\" chunk");
    if (format->size() < 16) return reject("wave-fmt-too-short", formatAt, "the format chunk is under 16 bytes");

    std::uint16_t tag = *readU16(*format, 0);
    const std::uint16_t channels = *readU16(*format, 2);
    const std::uint32_t rate = *readU32(*format, 4);
    const std::uint16_t blockAlign = *readU16(*format, 12);
    const std::uint16_t bits = *readU16(*format, 14);
    if (tag == kFormatExtensible) {
        // The sub-format GUID's first two bytes carry the actual format tag.
        const auto sub = readU16(*format, 24);
        if (!sub) return reject("wave-extensible-too-short", formatAt, "the extensible format lacks its sub-format");
        tag = *sub;
    }
    const bool isFloat = tag == kFormatFloat;
    if (tag != kFormatPcm && !isFloat)
        return reject("wave-not-pcm", formatAt, "format tag " + std::to_string(tag) + " is not PCM or float");
    if (channels == 0 || rate == 0) return reject("wave-format-values", formatAt, "no channels or no sample rate");
    const int bytes = (bits + 7) / 8;
    if ((isFloat && bits != 32) || (!isFloat && (bytes < 1 || bytes > 4)))
        return reject("wave-sample-size", formatAt + 14, std::to_string(bits) + "-bit samples are not supported");
    if (blockAlign != bytes * channels)
        return reject("wave-block-align", formatAt + 12, "block align does not match channels and sample size");

    PcmAudio audio;
    audio.sampleRate = static_cast<int>(rate);
    audio.channels = channels;
    const std::size_t count = data->size() / bytes / channels * channels;
    audio.interleaved.reserve(count);
    for (std::size_t i = 0; i < count; ++i) audio.interleaved.push_back(sampleAt(data->data() + i * bytes, bytes, isFloat));
    return audio;
}

}  // namespace kestrava::tools

// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/encode/encode_wave.h"

#include <algorithm>
#include <string>

#include "media/recording.h"
#include "media/sound_object.h"
#include "media/wma/encoder.h"
#include "tools/encode/resample.h"

namespace kestrava::tools {

namespace {

using media::kWmaBlockBytes;
using media::kWmaBlockSamples;

// Frames read, resampled and encoded at a time: 64 KiB of float samples for
// mono, and at most 64 times that.
constexpr std::size_t kFramesPerPiece = 16384;
// Silence is encoded this many samples at a time.
constexpr std::size_t kSilencePerPiece = 64 * kWmaBlockSamples;

// Feeds the encoder and hands its blocks on, keeping to the sample limit.
class BlockFeed {
public:
    // The sink and the report are held by reference, so both must outlive the feed; limit_ is the
    // most 8000 Hz samples the encoder is given in all.
    BlockFeed(std::uint64_t limit, const BlockSink& sink, EncodeReport& report)
        : limit_(limit), sink_(sink), report_(report) {}

    bool push(std::span<const std::int16_t> pcm) {
        report_.samples += pcm.size();
        // With a limit of 5120, 5000 samples already in and 300 pushed, room is 120, so 120 are
        // encoded and 180 are counted as trimmed.
        const auto room = limit_ - encoder_.samplesIn();
        const auto take = static_cast<std::size_t>(std::min<std::uint64_t>(pcm.size(), room));
        report_.trimmedSamples += pcm.size() - take;
        encoder_.push(pcm.first(take), blocks_);
        return handOn();
    }

    // Pads with silence up to the limit, then encodes the last block.
    bool finish(bool padToLimit) {
        if (padToLimit) {
            // The whole gap to the limit is recorded first. The loop then fills it in pieces of at
            // most 64 blocks' samples and hands each piece on, so blocks_ stays small however much
            // silence is needed.
            report_.paddedSamples = limit_ - encoder_.samplesIn();
            while (encoder_.samplesIn() < limit_) {
                encoder_.pushSilence(static_cast<std::size_t>(std::min<std::uint64_t>(kSilencePerPiece, limit_ - encoder_.samplesIn())),
                                     blocks_);
                if (!handOn()) return false;
            }
        }
        // This runs whether or not padding was asked for, and whatever it yields goes to the sink
        // through handOn like any other run.
        encoder_.finish(blocks_);
        return handOn();
    }

private:
    bool handOn() {
        // An empty run never reaches the sink. dataBytes counts only the runs the sink took, so
        // after a stop it is the bytes already out.
        if (blocks_.empty()) return true;
        if (!sink_(blocks_)) return false;
        report_.dataBytes += blocks_.size();
        blocks_.clear();
        return true;
    }

    std::uint64_t limit_;
    const BlockSink& sink_;
    EncodeReport& report_;
    media::Wma2Encoder encoder_;
    std::vector<std::uint8_t> blocks_;
};

}  // namespace

// Whole blocks are checked before the size limit. Zero passes both checks and gives a limit of
// zero samples.
Result<void> checkDataSize(std::size_t dataSize) {
    if (dataSize % kWmaBlockBytes != 0)
        return reject("data-size-not-whole-blocks", 0,
                      "the data size " + std::to_string(dataSize) + " is not a multiple of 64 bytes");
    if (dataSize > media::kMaxRecordingDataSize)
        return reject("data-size-too-large", 0,
                      "the data size " + std::to_string(dataSize) + " is over " +
                          std::to_string(media::kMaxRecordingDataSize) + " bytes, the most a sound object holds");
    return {};
}

Result<EncodeReport> encodeWave(ByteSource& input, std::optional<std::size_t> dataSize, const BlockSink& sink) {
    if (dataSize)
        KESTRAVA_CHECK(checkDataSize(*dataSize));
    auto reader = PcmWaveReader::open(input);
    if (!reader) return reader.rejection();
    auto resampler = Resampler::create(reader->format().sampleRate, reader->format().channels);
    if (!resampler) return resampler.rejection();

    EncodeReport report;
    report.format = reader->format();
    // The limit is whole blocks times samples per block: a data size of 640 gives 640 / 64 x 512 =
    // 5120 samples. Without a data size the limit is the most a sound object holds, and audio past
    // it is refused below rather than cut.
    const std::uint64_t limit = (dataSize ? *dataSize : media::kMaxRecordingDataSize) / kWmaBlockBytes * kWmaBlockSamples;
    BlockFeed feed(limit, sink, report);
    // The resampler's failures are placed after the samples read so far.
    const auto atSamplesRead = [&](Rejection r) {
        // The 8 skips the data chunk's tag and size fields, so the offset lands just past the data
        // bytes read so far: a chunk at 36 with 1000 bytes held gives 1044.
        r.offset = reader->data().chunkAt + 8 + reader->data().heldBytes;
        return r;
    };
    const auto tooLong = [&] {
        return atSamplesRead(reject("recording-too-long", 0,
                                    "the audio runs past " + std::to_string(media::kMaxRecordingDataSize) +
                                        " bytes of recording, the most a sound object holds; --data-size cuts it"));
    };
    const auto stopped = [&] { return reject("output-stopped", report.dataBytes, "the output took no more blocks"); };

    std::vector<float> frames;
    std::vector<std::int16_t> pcm;
    while (!reader->atEnd()) {
        KESTRAVA_CHECK(reader->read(kFramesPerPiece, frames));
        pcm.clear();
        if (auto converted = resampler->convert(frames, pcm); !converted)
            return atSamplesRead(std::move(converted).rejection());
        if (!feed.push(pcm)) return stopped();
        // Without a data size, any trimmed sample means the audio is too long, so encoding stops
        // after the first piece that overran.
        if (!dataSize && report.trimmedSamples) return tooLong();
    }
    pcm.clear();
    if (auto flushed = resampler->flush(pcm); !flushed) return atSamplesRead(std::move(flushed).rejection());
    if (!feed.push(pcm)) return stopped();
    if (!dataSize && report.trimmedSamples) return tooLong();
    // Padding happens only when a data size was given; otherwise the recording ends where the
    // audio does.
    if (!feed.finish(dataSize.has_value())) return stopped();
    report.data = reader->data();
    return report;
}

Result<EncodedWave> encodeWave(Bytes pcmWave, std::optional<std::size_t> dataSize) {
    // The sink always accepts, so output-stopped cannot arise here; the collected blocks are
    // wrapped by writeRecording once encoding ends.
    MemorySource input(pcmWave);
    std::vector<std::uint8_t> blocks;
    auto report = encodeWave(input, dataSize, [&](Bytes b) {
        blocks.insert(blocks.end(), b.begin(), b.end());
        return true;
    });
    if (!report) return report.rejection();
    return EncodedWave{media::writeRecording(blocks), *report};
}

}  // namespace kestrava::tools

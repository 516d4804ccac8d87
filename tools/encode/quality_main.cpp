// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// kestrava-wma-quality SOURCE.wav [OTHER_DECODING.wav ...]
//
// Encodes SOURCE (converted to 8000 Hz mono) with our WMA version 2 encoder,
// decodes it with libavcodec and prints segmental SNR and log-spectral
// distance against the source, then the same figures for each other decoding
// given (for example another codec's output at the same bit rate).

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" {
#include <libavutil/log.h>
}

#include "media/decode/recording_decoder.h"
#include "media/recording.h"
#include "media/wma/encoder.h"
#include "tools/encode/resample.h"
#include "tools/encode/speech_quality.h"

namespace {

// Counted by countComplaints while the decoder runs. It lives at file scope because the log
// callback is handed only libavcodec's own context, not one of ours.
int decoderComplaints = 0;  // libavcodec messages at warning level or worse

// In libavutil a lower level is more severe, so this counts warnings, errors and worse. Every
// message is still passed on to the default callback and printed as usual.
void countComplaints(void* context, int level, const char* format, va_list args) {
    if (level <= AV_LOG_WARNING) ++decoderComplaints;
    av_log_default_callback(context, level, format, args);
}

// The whole file is read into memory and converted to 8000 Hz mono, just as the source is, so
// every decoding is compared on the same terms. A file that cannot be opened reads as no bytes,
// which readPcmWave then rejects.
kestrava::Result<std::vector<std::int16_t>> load(const char* path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    auto audio = kestrava::tools::readPcmWave(bytes);
    if (!audio) return audio.rejection();
    return kestrava::tools::toMono8000(*audio);
}

void print(const char* name, const kestrava::tools::SpeechQuality& q) {
    std::printf("%-28s segmental SNR %6.2f dB   log-spectral distance %6.2f dB (%6.2f dB below 3600 Hz)   "
                "(lag %d, %d frames)\n",
                name, q.segmentalSnrDb, q.logSpectralDistanceDb, q.logSpectralDistanceBelow3600Db, q.lag, q.frames);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: kestrava-wma-quality SOURCE.wav [OTHER_DECODING.wav ...]\n", stderr);
        return 2;
    }
    auto source = load(argv[1]);
    if (!source) {
        std::fprintf(stderr, "%s: %s\n", argv[1], source.rejection().describe().c_str());
        return 1;
    }
    // Only the encode is timed, not the writing, parsing or decoding that follow it.
    const auto started = std::chrono::steady_clock::now();
    const auto blocks = kestrava::media::encodeWma2(*source);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The blocks go into the recording container and are parsed back out, so the decoder sees them
    // as it would a written file. A failed parse ends the run with status 1 and no message.
    const auto riff = kestrava::media::writeRecording(blocks);
    auto recording = kestrava::media::parseRecording(riff);
    if (!recording) return 1;
    // The counting callback is installed just for the decode, and the default one is put back
    // right after it.
    av_log_set_callback(countComplaints);
    auto decoded = kestrava::media::decodeRecording(*recording);
    av_log_set_callback(av_log_default_callback);
    if (!decoded) {
        std::fprintf(stderr, "decoding failed: %s\n", decoded.rejection().describe().c_str());
        return 1;
    }
    // Each block is 64 bytes. The speed is the source's length in seconds over the encode time:
    // 80000 samples (10 s) encoded in 0.05 s print 200x.
    std::printf("%zu samples, %zu blocks decoded to %zu samples with %d decoder warnings or errors; "
                "encoded %.0fx faster than real time\n",
                source->size(), blocks.size() / 64, decoded->size(), decoderComplaints,
                source->size() / 8000.0 / seconds);
    // The lag is searched up to 1024 samples either way, which is 128 ms at 8000 Hz.
    print("ours (WMA2, 8 kbit/s)", kestrava::tools::measureSpeechQuality(*source, *decoded, 1024));
    // Figures are printed as each file is measured. The first other decoding that cannot be read
    // ends the run with status 1, after the lines already printed.
    for (int i = 2; i < argc; ++i) {
        auto other = load(argv[i]);
        if (!other) {
            std::fprintf(stderr, "%s: %s\n", argv[i], other.rejection().describe().c_str());
            return 1;
        }
        print(argv[i], kestrava::tools::measureSpeechQuality(*source, *other, 1024));
    }
    return 0;
}

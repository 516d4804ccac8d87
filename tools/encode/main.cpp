// kestrava-encode IN.wav OUT.wav [--data-size D]
//
// Turns a PCM WAVE file (any rate, any channel count) into a recording: WMA
// version 2 at 8000 samples per second, mono, in 64-byte blocks, in the
// stored WAVE layout. With --data-size the recording holds exactly D bytes of
// blocks (D a multiple of 64): shorter audio is padded with silence, longer
// audio has its end cut off, and either is said on standard error.

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "media/recording.h"
#include "media/wma/encoder.h"
#include "tools/encode/resample.h"

namespace {

using kestrava::media::kWmaBlockBytes;
using kestrava::media::kWmaBlockSamples;

int usage() {
    std::fputs("usage: kestrava-encode IN.wav OUT.wav [--data-size D]\n", stderr);
    return 2;
}

std::optional<std::vector<std::uint8_t>> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> positional;
    std::optional<std::size_t> dataSize;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--data-size") {
            if (++i >= argc) return usage();
            const std::string_view value = argv[i];
            std::size_t d = 0;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), d);
            if (error != std::errc{} || end != value.data() + value.size() || d % kWmaBlockBytes != 0) {
                std::fprintf(stderr, "kestrava-encode: --data-size must be a multiple of %d bytes\n", kWmaBlockBytes);
                return 2;
            }
            dataSize = d;
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2) return usage();
    const std::string inPath(positional[0]), outPath(positional[1]);

    const auto file = readFile(inPath);
    if (!file) {
        std::fprintf(stderr, "kestrava-encode: cannot read %s\n", inPath.c_str());
        return 1;
    }
    const auto audio = kestrava::tools::readPcmWave(*file);
    if (!audio) {
        std::fprintf(stderr, "kestrava-encode: %s: %s\n", inPath.c_str(), audio.rejection().describe().c_str());
        return 1;
    }
    auto pcm = kestrava::tools::toMono8000(*audio);
    if (!pcm) {
        std::fprintf(stderr, "kestrava-encode: %s\n", pcm.rejection().describe().c_str());
        return 1;
    }

    if (dataSize) {
        const std::size_t wanted = *dataSize / kWmaBlockBytes * kWmaBlockSamples;
        if (pcm->size() < wanted)
            std::fprintf(stderr, "kestrava-encode: %zu samples of silence appended to reach %zu data bytes\n",
                         wanted - pcm->size(), *dataSize);
        else if (pcm->size() > wanted)
            std::fprintf(stderr, "kestrava-encode: the last %zu samples trimmed to fit %zu data bytes\n",
                         pcm->size() - wanted, *dataSize);
        pcm->resize(wanted, 0);
    }

    const auto blocks = kestrava::media::encodeWma2(*pcm);
    if (!writeFile(outPath, kestrava::media::writeRecording(blocks))) {
        std::fprintf(stderr, "kestrava-encode: cannot write %s\n", outPath.c_str());
        return 1;
    }
    return 0;
}

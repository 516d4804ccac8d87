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

#include "tools/encode/encode_wave.h"

namespace {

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
        if (arg != "--data-size") {
            positional.push_back(arg);
            continue;
        }
        if (++i >= argc) return usage();
        const std::string_view value = argv[i];
        std::size_t d = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), d);
        if (error != std::errc{} || end != value.data() + value.size()) {
            std::fprintf(stderr, "kestrava-encode: --data-size wants a number of bytes, not \"%s\"\n", argv[i]);
            return 2;
        }
        dataSize = d;
    }
    if (positional.size() != 2) return usage();
    const std::string inPath(positional[0]), outPath(positional[1]);

    const auto file = readFile(inPath);
    if (!file) {
        std::fprintf(stderr, "kestrava-encode: cannot read %s\n", inPath.c_str());
        return 1;
    }
    const auto encoded = kestrava::tools::encodeWave(*file, dataSize);
    if (!encoded) {
        std::fprintf(stderr, "kestrava-encode: %s: %s\n", inPath.c_str(), encoded.rejection().describe().c_str());
        return 1;
    }
    if (encoded->paddedSamples)
        std::fprintf(stderr, "kestrava-encode: %zu samples of silence appended to reach %zu data bytes\n",
                     encoded->paddedSamples, *dataSize);
    if (encoded->trimmedSamples)
        std::fprintf(stderr, "kestrava-encode: the last %zu samples trimmed to fit %zu data bytes\n",
                     encoded->trimmedSamples, *dataSize);
    if (!writeFile(outPath, encoded->recording)) {
        std::fprintf(stderr, "kestrava-encode: cannot write %s\n", outPath.c_str());
        return 1;
    }
    return 0;
}

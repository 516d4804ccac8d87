// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// kestrava-encode IN.wav OUT.wav [--data-size D]
// kestrava-encode --help | --version
//
// Turns a PCM WAVE file (1000 to 384,000 Hz, 1 to 64 channels) into a
// recording: WMA version 2 at 8000 samples per second, mono, in 64-byte
// blocks, in the stored WAVE layout. The input is read and encoded block by
// block. With --data-size the recording holds exactly D bytes of blocks (D a
// multiple of 64, at most what a sound object holds): shorter audio is padded
// with silence, longer audio has its end cut off, and either is said on
// standard error, as is a data chunk that claims more than the file holds or
// holds no samples.
//
// OUT is written beside itself under a temporary name and renamed into place
// once complete: a failed run leaves no partial recording behind, and an
// earlier OUT as it was; so does an interrupted run (SIGINT, SIGTERM, SIGHUP),
// which ends with status 128 + the signal's number. Each failure is one line on standard error, and the
// exit status says which kind it was:
//   0  the recording is written
//   1  the input cannot be read, is not an accepted PCM WAVE file, or its
//      audio runs past what a sound object holds (without --data-size)
//   2  the arguments are wrong (usage, --data-size)
//   3  the output cannot be written (also past the file size limit, ulimit -f)
//   4  an internal failure (out of memory)

#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "media/recording.h"
#include "media/sound_object.h"
#include "tools/encode/encode_wave.h"
#include "tools/encode/file_source.h"
#include "tools/encode/pcm_wave.h"
#include "tools/encode/resample.h"
#include "tools/options/standard_options.h"
#include "tools/output/interruption.h"
#include "tools/output/replacing_file.h"

namespace {

using namespace kestrava;

enum Status { kWritten = 0, kBadInput = 1, kBadArguments = 2, kCannotWrite = 3, kInternalFailure = 4 };

constexpr const char* kUsage = "usage: kestrava-encode IN.wav OUT.wav [--data-size D]\n";

int usage() {
    std::fputs(kUsage, stderr);
    return kBadArguments;
}

std::string help() {
    using std::to_string;
    const std::string most = to_string(media::kMaxRecordingDataSize);
    return std::string(kUsage) +
           "\n"
           "Encodes a PCM WAVE file (" + to_string(tools::kMinSampleRate) + " to " + to_string(tools::kMaxSampleRate) +
           " Hz, 1 to " + to_string(tools::kMaxChannels) + " channels) as a recording of the book:\n"
           "WMA version 2, 8000 Hz mono, in 64-byte blocks. OUT is replaced only once it is complete.\n"
           "\n"
           "  --data-size D  the recording holds exactly D bytes of blocks (a multiple of 64, at most\n"
           "                 " + most + "): shorter audio is padded with silence, longer audio cut\n"
           "  --help         shows this help and exits\n"
           "  --version      shows the version and exits\n"
           "\n"
           "The exit statuses are in the manual page, kestrava-encode(1).\n";
}

// One line on standard error, after the tool's name.
[[gnu::format(printf, 1, 2)]] void say(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::fputs("kestrava-encode: ", stderr);
    std::vfprintf(stderr, format, args);
    std::fputc('\n', stderr);
    va_end(args);
}

struct Arguments {
    std::string in, out;
    std::optional<std::size_t> dataSize;
};

// The arguments, or the status to end with (the reason said).
std::variant<Arguments, int> parseArguments(int argc, char** argv) {
    std::vector<std::string_view> positional;
    Arguments args;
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
            say("--data-size wants a number of bytes up to %zu, not \"%s\"", media::kMaxRecordingDataSize, argv[i]);
            return kBadArguments;
        }
        if (const auto checked = tools::checkDataSize(d); !checked) {
            say("--data-size: %s", checked.rejection().detail.c_str());
            return kBadArguments;
        }
        args.dataSize = d;
    }
    if (positional.size() != 2) return usage();
    args.in = positional[0];
    args.out = positional[1];
    return args;
}

void reportAdjustments(const Arguments& args, const tools::EncodeReport& r) {
    const char* in = args.in.c_str();
    const auto& data = r.data;
    if (data.cutShort())
        say("%s: the data chunk at byte %zu claims %u bytes but the file holds %llu of them; encoded those "
            "(%llu frames)",
            in, data.chunkAt, data.claimedBytes, static_cast<unsigned long long>(data.heldBytes),
            static_cast<unsigned long long>(data.frames));
    if (data.frames == 0 && r.dataBytes == 0)
        say("%s: the data chunk at byte %zu holds no samples; the recording is empty (0 data bytes)", in, data.chunkAt);
    else if (data.frames == 0)
        say("%s: the data chunk at byte %zu holds no samples; the recording is %zu bytes of silence", in, data.chunkAt,
            r.dataBytes);
    else if (data.strayBytes)
        say("%s: the data chunk ends %zu bytes into an incomplete frame, which was left out", in, data.strayBytes);
    if (r.paddedSamples && data.frames)
        say("%llu samples of silence appended to reach %zu data bytes", static_cast<unsigned long long>(r.paddedSamples),
            r.dataBytes);
    if (r.trimmedSamples)
        say("the last %llu samples trimmed to fit %zu data bytes", static_cast<unsigned long long>(r.trimmedSamples),
            r.dataBytes);
}

int encode(const Arguments& args) {
    auto input = tools::FileSource::open(args.in);
    if (!input) {
        say("cannot read %s: %s", args.in.c_str(), input.rejection().detail.c_str());
        return kBadInput;
    }
    auto output = tools::ReplacingFile::create(args.out);
    const auto cannotWrite = [&](const Rejection& why) {
        say("%s", tools::describeWriteFailure(args.out, why).c_str());
        return kCannotWrite;
    };
    if (!output) return cannotWrite(output.rejection());
    // The header's sizes are known at the end; its place is kept meanwhile.
    const std::vector<std::uint8_t> placeholder(media::kRecordingHeaderBytes, 0);
    if (const auto written = output->write(placeholder); !written) return cannotWrite(written.rejection());

    Result<void> written;
    const auto report = tools::encodeWave(*input, args.dataSize, [&](Bytes blocks) {
        written = output->write(blocks);
        return written.ok();
    });
    if (!written) return cannotWrite(written.rejection());
    if (!report) {
        say("%s: %s", args.in.c_str(), report.rejection().describe().c_str());
        return kBadInput;
    }
    const auto header = media::recordingHeader(static_cast<std::uint32_t>(report->dataBytes));
    if (const auto overwritten = output->overwrite(0, header); !overwritten)
        return cannotWrite(overwritten.rejection());
    if (const auto committed = output->commit(); !committed) return cannotWrite(committed.rejection());
    reportAdjustments(args, *report);
    return kWritten;
}

}  // namespace

int main(int argc, char** argv) {
    tools::handleInterruptions();
    try {
        if (tools::answerStandardOption(argc, argv, "kestrava-encode", help())) return kWritten;
        tools::silenceLibraryLogging();
        const auto parsed = parseArguments(argc, argv);
        if (const int* status = std::get_if<int>(&parsed)) return *status;
        return encode(std::get<Arguments>(parsed));
    } catch (const std::bad_alloc&) {
        say("out of memory");
    } catch (const std::exception& e) {
        say("internal failure: %s", e.what());
    } catch (...) {
        say("internal failure");
    }
    return kInternalFailure;
}

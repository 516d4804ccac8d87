// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// kestrava-encode as a user meets it: for each kind of bad input, argument or
// output, the exit status, the one line it says, and that the output is whole
// or absent (an earlier file of the same name is left as it was).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "media/recording.h"
#include "tools/testing/tool_run.h"
#include "wave_files.h"

namespace kestrava::tools {
namespace {

using testing::ChildTool;
using testing::filesIn;
using testing::runTool;
using testing::ScratchDir;

void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// This counts newline characters, so one message ending in a newline counts 1, and text without
// any newline counts 0.
std::size_t lineCount(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

// This is what out.wav holds before each run, so a test can tell whether the tool touched it.
const std::vector<std::uint8_t> kEarlier = {'e', 'a', 'r', 'l', 'i', 'e', 'r'};

// One run of the tool that is expected to fail.
struct ToolCase {
    const char* name;
    std::vector<std::uint8_t> input;      // written to in.wav
    std::vector<std::string> args;        // {in}, {out}, {dir}, {nowhere}: paths in a scratch directory
    // The exit status the run is expected to end with.
    int status;
    const char* said;                     // a part of what is said on stderr ("" for silence)
    // When set, this is handed to runTool as a cap on the size of files the tool may write. The
    // expected message names the byte at which writing failed.
    std::optional<std::size_t> fileSizeCap = std::nullopt;
};

// Mono 16-bit at 8000 Hz takes two bytes a frame, so 600 frames make a 1200-byte data chunk.
std::vector<std::uint8_t> toneFile(std::size_t frames) { return test::wave(1, 1, 8000, 16, test::tone16(8000, 1, frames)); }

// A 600-frame file whose data size field is overwritten, little-endian, with 2,000,000, while the
// file still holds only 1200 bytes of samples.
std::vector<std::uint8_t> claimingMore() {
    auto file = toneFile(600);
    const std::uint32_t claim = 2'000'000;
    for (int i = 0; i < 4; ++i) file[test::kDataSizeAt + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(claim >> (8 * i));
    return file;
}

TEST(EncodeTool, EachFailureIsOneLineWithItsStatusAndNoPartialOutput) {
    // The statuses by kind are 1 for unreadable or rejected input, 2 for bad arguments and 3 for
    // output that cannot be written. 2^64 - 64 still parses as a number and is refused as too
    // large, while 2^64 does not parse at all. The 80000-frame tone gives output long enough to
    // pass the 4096-byte cap, and a 40-byte cap falls inside the header.
    const ToolCase cases[] = {
        {"directory as input", {}, {"{dir}", "{out}"}, 1, "cannot read {dir}: is a directory"},
        {"missing input", {}, {"{nowhere}", "{out}"}, 1, "cannot read {nowhere}: No such file or directory"},
        {"/dev/zero as input", {}, {"/dev/zero", "{out}"}, 1, "/dev/zero: wave-signature at byte 0: not a RIFF WAVE file"},
        {"1 Hz", test::wave(1, 1, 1, 16, test::pcm16(std::vector<std::int16_t>(600, 7))), {"{in}", "{out}"}, 1,
         "wave-sample-rate at byte 24: a sample rate of 1 Hz, outside 1000 to 384000 Hz"},
        {"data size 2^32", toneFile(800), {"{in}", "{out}", "--data-size", "4294967296"}, 2,
         "--data-size: the data size 4294967296 is over 7082368 bytes, the most a sound object holds"},
        {"data size near 2^64", toneFile(800), {"{in}", "{out}", "--data-size", "18446744073709551552"}, 2,
         "the data size 18446744073709551552 is over 7082368 bytes"},
        {"data size past 2^64", toneFile(800), {"{in}", "{out}", "--data-size", "18446744073709551616"}, 2,
         "--data-size wants a number of bytes up to 7082368, not \"18446744073709551616\""},
        {"data size not whole blocks", toneFile(800), {"{in}", "{out}", "--data-size", "100"}, 2, "not a multiple of 64"},
        {"no output named", toneFile(800), {"{in}"}, 2, "usage: kestrava-encode IN.wav OUT.wav [--data-size D]"},
        {"output into a missing directory", toneFile(800), {"{in}", "{nowhere}/out.wav"}, 3, "cannot write {nowhere}/out.wav: No such file or directory"},
        {"output is a directory", toneFile(800), {"{in}", "{dir}"}, 3, "cannot write {dir}: is a directory"},
        {"output is a device", toneFile(800), {"{in}", "/dev/null"}, 3, "cannot write /dev/null: is not a regular file"},
        {"output fails part-way", toneFile(80000), {"{in}", "{out}"}, 3, "cannot write {out} at byte 4096: File too large", 4096},
        {"output fails in the header", toneFile(800), {"{in}", "{out}"}, 3, "cannot write {out} at byte 40: File too large", 40},
    };
    for (const auto& c : cases) {
        // Each case gets its own scratch directory, with in.wav, an out.wav holding kEarlier, and
        // an empty subdirectory named dir.
        ScratchDir dir;
        writeBytes(dir / "in.wav", c.input);
        writeBytes(dir / "out.wav", kEarlier);
        std::filesystem::create_directory(dir / "dir");
        // Every occurrence of each placeholder is replaced, in the arguments and in the expected
        // message alike.
        const auto expand = [&](std::string s) {
            for (const auto& [from, to] : {std::pair<std::string, std::string>{"{in}", dir / "in.wav"},
                                           {"{out}", dir / "out.wav"}, {"{dir}", dir / "dir"},
                                           {"{nowhere}", dir / "nowhere"}}) {
                for (std::size_t at; (at = s.find(from)) != std::string::npos;) s.replace(at, from.size(), to);
            }
            return s;
        };
        std::vector<std::string> args;
        for (const auto& a : c.args) args.push_back(expand(a));
        const auto run = runTool(KESTRAVA_ENCODE_TOOL, args, c.fileSizeCap);

        EXPECT_EQ(run.status, c.status) << c.name << ": " << run.errors;
        EXPECT_NE(run.errors.find(expand(c.said)), std::string::npos) << c.name << ": " << run.errors;
        // A failure is reported in exactly one line on stderr.
        EXPECT_EQ(lineCount(run.errors), 1u) << c.name << ": " << run.errors;
        // The earlier output must be byte for byte as it was, and no other name may be left in the
        // directory, so no temporary output survives the failure.
        EXPECT_EQ(readBytes(dir / "out.wav"), kEarlier) << c.name;
        EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"dir", "in.wav", "out.wav"})) << c.name;
    }
}

// With 512 samples to a 64-byte block: 3000 samples make 6 blocks. 640 bytes are 10 blocks, or
// 5120 samples, 2120 more than given. 320 bytes are 5 blocks, or 2560 samples, 440 fewer. 600
// frames make 2 blocks. The stereo file's 6 bytes are one 4-byte frame plus 2 stray bytes, giving
// one block.
TEST(EncodeTool, WritesTheRecordingAndSaysWhatItAdjusted) {
    const struct {
        const char* name;
        std::vector<std::uint8_t> input;
        std::vector<std::string> extra;
        std::vector<const char*> said;  // each a part of one line, in order
        std::size_t dataBytes;
    } cases[] = {
        {"plain", toneFile(3000), {}, {}, 6 * 64},
        {"padded", toneFile(3000), {"--data-size", "640"}, {"2120 samples of silence appended to reach 640 data bytes"}, 640},
        {"trimmed", toneFile(3000), {"--data-size", "320"}, {"the last 440 samples trimmed to fit 320 data bytes"}, 320},
        {"data chunk claims more than the file holds", claimingMore(), {},
         {"the data chunk at byte 36 claims 2000000 bytes but the file holds 1200 of them; encoded those (600 frames)"},
         128},
        {"header with no samples", test::wave(1, 1, 8000, 16, {}), {},
         {"the data chunk at byte 36 holds no samples; the recording is empty (0 data bytes)"}, 0},
        {"header with no samples, with a data size", test::wave(1, 1, 8000, 16, {}), {"--data-size", "128"},
         {"the data chunk at byte 36 holds no samples; the recording is 128 bytes of silence"}, 128},
        {"an incomplete last frame", test::wave(1, 2, 8000, 16, {1, 0, 2, 0, 3, 0}), {},
         {"the data chunk ends 2 bytes into an incomplete frame, which was left out"}, 64},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        writeBytes(dir / "in.wav", c.input);
        writeBytes(dir / "out.wav", kEarlier);
        std::vector<std::string> args = {dir / "in.wav", dir / "out.wav"};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const auto run = runTool(KESTRAVA_ENCODE_TOOL, args);

        EXPECT_EQ(run.status, 0) << c.name << ": " << run.errors;
        // A plain encode says nothing, so the line count must equal the number of expected parts.
        EXPECT_EQ(lineCount(run.errors), c.said.size()) << c.name << ": " << run.errors;
        for (const char* part : c.said) EXPECT_NE(run.errors.find(part), std::string::npos) << c.name << ": " << run.errors;
        const auto out = readBytes(dir / "out.wav");
        const auto recording = media::parseRecording(out);
        ASSERT_TRUE(recording.ok()) << c.name << ": " << recording.rejection().describe();
        EXPECT_EQ(recording->data.size(), c.dataBytes) << c.name;
        // The file is the recording header followed by exactly the data, with nothing after it.
        EXPECT_EQ(out.size(), media::kRecordingHeaderBytes + c.dataBytes) << c.name;
        EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"in.wav", "out.wav"})) << c.name;
    }
}

// The writing end of a named pipe, opened once the reader has opened the
// other end (given up after ten seconds: -1).
int openForWriting(const std::string& fifo) {
    // Opening a FIFO for writing without blocking fails until a reader has it open. 10000 tries a
    // millisecond apart give about ten seconds.
    for (int tries = 0; tries < 10000; ++tries) {
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            ::fcntl(fd, F_SETFL, 0);
            return fd;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return -1;
}

// Interrupted part-way through an encode, its input a pipe that a long file
// is still coming through, the tool removes its temporary output, leaves an
// earlier output as it was and ends with 128 + the signal's number.
TEST(EncodeTool, AnInterruptedEncodeLeavesNothingBehind) {
    // 80000 frames are far more than the 20000 bytes written below, so the tool is still waiting
    // for input when the signal arrives.
    const std::vector<std::uint8_t> input = toneFile(80000);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        ScratchDir dir;
        // in.wav is a named pipe, so the input can be held open and left unfinished.
        ASSERT_EQ(::mkfifo((dir / "in.wav").c_str(), 0600), 0);
        writeBytes(dir / "out.wav", kEarlier);
        ChildTool tool(KESTRAVA_ENCODE_TOOL, {dir / "in.wav", dir / "out.wav"});
        const int fifo = openForWriting(dir / "in.wav");
        ASSERT_GE(fifo, 0) << signal;
        ASSERT_EQ(::write(fifo, input.data(), 20000), 20000) << signal;
        // The temporary output appears once the encode has begun.
        for (int tries = 0; tries < 10000 && filesIn(dir.path()).size() < 3; ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Three names mean a temporary output now exists beside in.wav and out.wav.
        ASSERT_EQ(filesIn(dir.path()).size(), 3u) << signal;
        tool.signal(signal);
        const auto ending = tool.wait();
        ::close(fifo);
        EXPECT_TRUE(ending.exited) << signal;
        // The tool handles the signal and exits with 128 plus its number, rather than being ended
        // by it.
        EXPECT_EQ(ending.number, 128 + signal) << signal;
        EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"in.wav", "out.wav"})) << signal;
        EXPECT_EQ(readBytes(dir / "out.wav"), kEarlier) << signal;
    }
}

}  // namespace
}  // namespace kestrava::tools

// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Each chapter's recording against its verses' timings (timings/<window>.tsv),
// judged from the decoded audio: every stated start is where the speech rises
// after a pause and every stated end where it falls into one, and the reading
// fills the recording (its last word ends within a second of the end, and no
// pause inside it is longer than two and a half seconds).
//
// Silence: the audio is cut into 20 ms frames; a frame is silent when its RMS
// is below 1/100 (40 dB under) the loudest frame's RMS.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "media/decode/recording_decoder.h"
#include "media/recording.h"

namespace kestrava::content {
namespace {

const std::filesystem::path kRecordings = KESTRAVA_RECORDINGS_DIR;
const std::filesystem::path kTexts = KESTRAVA_TEXTS_DIR;

// The chapters are the windows that have verses.
std::vector<std::string> chapterWindows() {
    std::vector<std::string> windows;
    for (const auto& entry : std::filesystem::directory_iterator(kTexts)) {
        if (std::filesystem::exists(entry.path() / "core.txt")) windows.push_back(entry.path().filename().string());
    }
    std::sort(windows.begin(), windows.end());
    return windows;
}

constexpr int kSamplesPerMs = 8;
constexpr int kFrameMs = 20;
constexpr double kSilenceBelowPeak = 0.01;
constexpr int kTolerance = 150;          // ms between a stated time and the rise or fall it names
constexpr int kPauseAround = 240;        // ms of silence before a rise and after a fall (the
                                         // shortest, the lead-in, is 300 ms before coding smears it)
constexpr int kLongestTail = 1000;       // ms from the last speech to the end
constexpr int kLongestInnerSilence = 2500;

struct VerseTiming {
    int verse = 0;
    int startMs = 0;
    int endMs = 0;
};

std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The timings file: a header line, then one "verse<TAB>start_ms<TAB>end_ms" line a verse.
// An empty result when the file is missing or a line does not read.
std::vector<VerseTiming> readTimings(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string line;
    if (!std::getline(in, line) || line != "verse\tstart_ms\tend_ms") return {};
    std::vector<VerseTiming> timings;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        VerseTiming t;
        char tab1 = 0, tab2 = 0;
        fields >> t.verse >> std::noskipws >> tab1 >> t.startMs >> tab2 >> t.endMs;
        if (!fields || tab1 != '\t' || tab2 != '\t' || fields.peek() != std::char_traits<char>::eof()) return {};
        timings.push_back(t);
    }
    return timings;
}

// The verses are the core text's lines that are not blank.
int verseCount(const std::filesystem::path& core) {
    std::ifstream in(core);
    int count = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.find_first_not_of(" \t\r") != std::string::npos) ++count;
    }
    return count;
}

// Which 20 ms frames hold speech.
class SpeechFrames {
public:
    explicit SpeechFrames(const std::vector<std::int16_t>& samples) {
        constexpr std::size_t n = kFrameMs * kSamplesPerMs;
        std::vector<double> rms;
        for (std::size_t at = 0; at + n <= samples.size(); at += n) {
            double sum = 0;
            for (std::size_t i = at; i < at + n; ++i) sum += double(samples[i]) * samples[i];
            rms.push_back(std::sqrt(sum / n));
        }
        const double threshold = kSilenceBelowPeak * *std::max_element(rms.begin(), rms.end());
        for (double r : rms) speech_.push_back(r >= threshold);
    }

    int frames() const { return int(speech_.size()); }
    bool speech(int frame) const { return frame >= 0 && frame < frames() && speech_[frame]; }
    bool silentFrom(int frame, int ms) const {
        for (int f = frame; f < frame + ms / kFrameMs; ++f) {
            if (speech(f)) return false;
        }
        return true;
    }
    int first() const { return int(std::find(speech_.begin(), speech_.end(), true) - speech_.begin()); }
    int last() const { return frames() - 1 - int(std::find(speech_.rbegin(), speech_.rend(), true) - speech_.rbegin()); }

    // The longest run of silent frames between the first and the last speech, in ms.
    int longestInnerSilence() const {
        int longest = 0, run = 0;
        for (int f = first(); f <= last(); ++f) {
            run = speech(f) ? 0 : run + 1;
            longest = std::max(longest, run);
        }
        return longest * kFrameMs;
    }

    // Where the speech rises nearest after ms - kTolerance, in ms, with the
    // kPauseAround before it silent; -1 if there is no such rise by ms + kTolerance.
    int riseNear(int ms) const {
        int f = std::max(0, (ms - kTolerance) / kFrameMs);
        while (f < frames() && !speech(f)) ++f;
        if (f * kFrameMs > ms + kTolerance) return -1;
        if (!silentFrom(f - kPauseAround / kFrameMs, kPauseAround)) return -1;
        return f * kFrameMs;
    }

    // Where the speech falls nearest before ms + kTolerance, in ms, with the
    // kPauseAround after it silent; -1 if there is no such fall from ms - kTolerance.
    int fallNear(int ms) const {
        int f = std::min(frames() - 1, (ms + kTolerance) / kFrameMs);
        while (f >= 0 && !speech(f)) --f;
        if ((f + 1) * kFrameMs < ms - kTolerance) return -1;
        if (!silentFrom(f + 1, kPauseAround)) return -1;
        return (f + 1) * kFrameMs;
    }

private:
    std::vector<bool> speech_;
};

class RecordingTimings : public ::testing::TestWithParam<std::string> {};

TEST_P(RecordingTimings, MatchTheDecodedSpeechWhichFillsTheRecording) {
    const std::string& window = GetParam();
    const auto riff = readFile(kRecordings / (window + ".wav"));
    const auto recording = media::parseRecording(riff);
    ASSERT_TRUE(recording.ok()) << recording.rejection().describe();
    const auto samples = media::decodeRecording(*recording);
    ASSERT_TRUE(samples.ok()) << samples.rejection().describe();
    ASSERT_GE(samples->size(), std::size_t{kFrameMs * kSamplesPerMs});
    const int lengthMs = int(samples->size()) / kSamplesPerMs;
    const SpeechFrames audio(*samples);

    const auto timings = readTimings(kRecordings / "timings" / (window + ".tsv"));
    ASSERT_EQ(int(timings.size()), verseCount(kTexts / window / "core.txt")) << "one line a verse, after the header";

    int previousEnd = 0, worstStart = 0, worstEnd = 0;
    for (std::size_t i = 0; i < timings.size(); ++i) {
        const VerseTiming& t = timings[i];
        SCOPED_TRACE("verse " + std::to_string(t.verse));
        EXPECT_EQ(t.verse, int(i) + 1);
        EXPECT_LE(previousEnd, t.startMs);
        EXPECT_LT(t.startMs, t.endMs);
        EXPECT_LE(t.endMs, lengthMs);
        previousEnd = t.endMs;

        const int rise = audio.riseNear(t.startMs);
        const int fall = audio.fallNear(t.endMs);
        EXPECT_NE(rise, -1) << "no rise after a pause within " << kTolerance << " ms of " << t.startMs << " ms";
        EXPECT_NE(fall, -1) << "no fall into a pause within " << kTolerance << " ms of " << t.endMs << " ms";
        if (rise != -1 && std::abs(rise - t.startMs) > std::abs(worstStart)) worstStart = rise - t.startMs;
        if (fall != -1 && std::abs(fall - t.endMs) > std::abs(worstEnd)) worstEnd = fall - t.endMs;
    }

    const int tail = lengthMs - (audio.last() + 1) * kFrameMs;
    EXPECT_LE(tail, kLongestTail) << "the last speech ends too early";
    EXPECT_LE(audio.longestInnerSilence(), kLongestInnerSilence);
    std::printf("%-12s speech ends %4d ms before the end; longest inner silence %4d ms; "
                "worst start offset %+4d ms, end offset %+4d ms\n",
                window.c_str(), tail, audio.longestInnerSilence(), worstStart, worstEnd);
}

INSTANTIATE_TEST_SUITE_P(Chapters, RecordingTimings, ::testing::ValuesIn(chapterWindows()),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace kestrava::content

// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The first sound of a fresh process, as the reader meets it: from the first
// activation of a listening control to its recording playing on the audio
// output, everything included that the first activation does — loading the
// audio module and the libraries it needs (Qt Multimedia, libavcodec,
// libswresample), opening the output, decoding the first second and starting
// the output on it. The recording is the longest chapter's. Each measurement
// is a new process that links neither library, as the book does; the loading
// alone is measured the same way. Goal: at most 30 ms.
//
// A double click's first press readies the layer on a worker thread, so the
// activation on its second press finds it loaded; that is measured too, the
// second press coming 150 ms after the first (a quick double click).
//
// It plays through the system's audio output, or, where pulseaudio is
// installed, through a sound server of its own with a null sink (the same
// figures on every machine, and no sound in the room).
//
//   kestrava_first_sound_bench [launches]      (default 20)
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QLibrary>
#include <QTest>
#include <QThread>

#include "runtime/audio/audio_module.h"
#include "runtime/audio/listening_player.h"
#include "runtime/audio/testing/private_sound_server.h"
#include "runtime/audio/tests/chapter_objects.h"

namespace {

using namespace kestrava;
using Clock = std::chrono::steady_clock;

// What a child measures.
constexpr char kChildArgument[] = "--one-activation";
constexpr char kAfterPressArgument[] = "--activation-after-press";
constexpr char kLoadOnlyArgument[] = "--load-only";
constexpr int kDoubleClickGapMs = 150;
constexpr int kPlayedMs = 300;
constexpr int kSettleMs = 50;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// In the child: one first activation (after a press when `afterPress`), or
// only the loading; prints the milliseconds, or a failure.
int measureOnce(bool loadOnly, bool afterPress) {
    const Bytes file = audio::testing::longestChapterObject();
    if (file.empty()) {
        std::fprintf(stderr, "the book holds no recording\n");
        return 1;
    }
    audio::ListeningPlayer player(file);
    const QStringList moduleDirectory{KESTRAVA_AUDIO_MODULE_BUILD_DIR};
    player.setPlaybackFactory(audio::playbackFromModule(moduleDirectory),
                              [&] { audio::preloadAudioModule(moduleDirectory); });
    if (afterPress) {
        player.prepare();
        QThread::msleep(kDoubleClickGapMs);
    }
    const auto start = Clock::now();
    if (loadOnly) {
        QLibrary module(QString(KESTRAVA_AUDIO_MODULE_BUILD_DIR) + "/" + audio::kAudioModuleFileName);
        if (!module.load()) {
            std::fprintf(stderr, "%s\n", qPrintable(module.errorString()));
            return 1;
        }
    } else {
        player.activate();
        if (player.state() != audio::PlaybackState::Playing) {
            std::fprintf(stderr, "not playing: %s\n", qPrintable(player.failure().said));
            return 1;
        }
    }
    std::printf("%.3f\n", millisecondsSince(start));
    std::fflush(stdout);
    if (!loadOnly) {
        // Played a moment and stopped, as a reader would, before the process ends.
        QTest::qWait(kPlayedMs);
        player.stop();
        QTest::qWait(kSettleMs);
    }
    return 0;
}

// Runs this program once as a child with `argument`; the milliseconds it printed, or a negative number.
double launch(const char* self, const char* argument) {
    int out[2];
    if (pipe(out) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl(self, self, argument, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string said;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || said.empty()) return -1;
    return std::strtod(said.c_str(), nullptr);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2) {
        const std::string mode = argv[1];
        if (mode == kChildArgument || mode == kAfterPressArgument || mode == kLoadOnlyArgument) {
            QCoreApplication app(argc, argv);
            return measureOnce(mode == kLoadOnlyArgument, mode == kAfterPressArgument);
        }
    }
    const int launches = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    audio::testing::PrivateSoundServer server;  // its clients are the children
    std::printf("audio output: %s\n", server.running() ? "a private sound server's null sink"
                                                        : "the system's (no private sound server)");
    const char* const modes[] = {kChildArgument, kLoadOnlyArgument, kAfterPressArgument};
    std::vector<double> figures[3];
    for (int i = 0; i < launches; ++i) {
        // Interleaved, so that a change in the machine's load touches all alike.
        for (int m = 0; m < 3; ++m) {
            const double ms = launch(argv[0], modes[m]);
            if (ms < 0) {
                std::fprintf(stderr, "a launch failed; see above\n");
                return 1;
            }
            figures[m].push_back(ms);
        }
    }
    const auto row = [](const char* what, const std::vector<double>& v, const char* note) {
        std::printf("  %-40s %7.2f ms (fastest %.2f)  %s\n", what, median(v), *std::min_element(v.begin(), v.end()),
                    note);
    };
    std::printf("first activation in a fresh process, %d launches, medians:\n", launches);
    row("activation to playing", figures[0], "target <= 30 ms");
    row("  of which loading the layer", figures[1], "the module and its libraries");
    row("the same after a double click's press", figures[2], "layer readied by the first press");
    return 0;
}

// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up of the whole process, library loading included: the book and a
// bare Qt window showing the same picture are each launched N times, taking
// turns, and timed from exec until they end right after their first paint
// (the exit-after-first-paint hook), with the peak resident memory the kernel
// reports for each. Prints the medians and the book's ratios to the bare window.
// Usage: kestrava_startup_bench [N]
// Runs on the display it is given (QT_QPA_PLATFORM, or DISPLAY / WAYLAND_DISPLAY),
// offscreen when none is named.

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "runtime/first_paint_exit.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kTimeoutMs = 20000;

struct Run {
    double milliseconds;
    long peakKilobytes;
};

struct Program {
    const char* name;
    const char* path;
    std::vector<Run> runs;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

bool named(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// Where the windows go: the platform or display given, else offscreen.
std::string shownOn() {
    if (named("QT_QPA_PLATFORM")) return std::getenv("QT_QPA_PLATFORM");
    if (named("WAYLAND_DISPLAY")) return std::string("wayland ") + std::getenv("WAYLAND_DISPLAY");
    if (named("DISPLAY")) return std::string("display ") + std::getenv("DISPLAY");
    return "offscreen";
}

std::vector<std::string> childEnvironment() {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back(std::string(kestrava::runtime::kExitAfterFirstPaintVariable) + "=1");
    if (!named("QT_QPA_PLATFORM") && !named("DISPLAY") && !named("WAYLAND_DISPLAY"))
        env.emplace_back("QT_QPA_PLATFORM=offscreen");
    return env;
}

// One launch: exec to exit, and the child's peak resident set. Nothing when
// it could not start, did not end in time, or ended other than with status 0.
std::optional<Run> launch(const char* path, const std::vector<std::string>& env) {
    std::vector<char*> envp;
    for (const std::string& s : env) envp.push_back(const_cast<char*>(s.c_str()));
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(path), nullptr};

    // The programs' own chatter (Qt's warnings) would bury the figures.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);

    pid_t pid = 0;
    const auto start = Clock::now();
    const int e = posix_spawn(&pid, path, &quiet, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    if (e) {
        std::fprintf(stderr, "%s: cannot start: %s\n", path, std::strerror(e));
        return std::nullopt;
    }
    const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (pidfd >= 0) {
        pollfd p{pidfd, POLLIN, 0};
        const int ready = poll(&p, 1, kTimeoutMs);
        close(pidfd);
        if (ready == 0) {
            std::fprintf(stderr, "%s: not shown within %d ms\n", path, kTimeoutMs);
            kill(pid, SIGKILL);
        }
    }
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    const double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s: ended with status %d\n", path, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        return std::nullopt;
    }
    return Run{elapsed, usage.ru_maxrss};
}

}  // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const std::vector<std::string> env = childEnvironment();
    Program book{"the book", KESTRAVA_PROGRAM, {}};
    Program bare{"bare picture window", KESTRAVA_BARE_WINDOW, {}};

    // One launch each first, unmeasured, so both start from a warm page cache.
    for (Program* p : {&book, &bare})
        if (!launch(p->path, env)) return 1;
    for (int i = 0; i < n; ++i)
        for (Program* p : {&book, &bare}) {
            const std::optional<Run> run = launch(p->path, env);
            if (!run) return 1;
            p->runs.push_back(*run);
        }

    std::printf("exec to first window shown, %d launches each, medians, on %s\n", n, shownOn().c_str());
    double ms[2], mb[2];
    int k = 0;
    for (Program* p : {&book, &bare}) {
        std::vector<double> t, m;
        for (const Run& r : p->runs) {
            t.push_back(r.milliseconds);
            m.push_back(r.peakKilobytes / 1024.0);
        }
        ms[k] = median(t);
        mb[k] = median(m);
        std::printf("  %-20s start-up %7.1f ms (fastest %.1f)   peak resident %6.1f MB\n", p->name, ms[k],
                    *std::min_element(t.begin(), t.end()), mb[k]);
        ++k;
    }
    std::printf("ratios, the book to the bare window: start-up %.2f (target <= 1.10), peak resident %.2f (target <= 1.1)\n",
                ms[0] / ms[1], mb[0] / mb[1]);
    return 0;
}

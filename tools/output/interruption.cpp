// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/output/interruption.h"

#include <limits.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

namespace kestrava::tools {

namespace {

constexpr int kInterruptions[] = {SIGINT, SIGTERM, SIGHUP};

// A signal handler reaches only static storage: the path to remove, written
// while the signals are held back, and whether there is one.
char removalPath[PATH_MAX];
volatile std::sig_atomic_t removalPending = 0;

extern "C" void onInterruption(int signal) {
    if (removalPending) ::unlink(removalPath);
    ::_exit(128 + signal);
}

sigset_t interruptions() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : kInterruptions) sigaddset(&set, s);
    return set;
}

}  // namespace

void handleInterruptions() {
    std::signal(SIGXFSZ, SIG_IGN);
    struct sigaction action {};
    action.sa_handler = onInterruption;
    action.sa_mask = interruptions();  // one handler at a time
    for (int s : kInterruptions) {
        struct sigaction previous {};
        if (::sigaction(s, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
        ::sigaction(s, &action, nullptr);
    }
}

namespace interruption {

HeldBack::HeldBack() {
    const sigset_t set = interruptions();
    ::pthread_sigmask(SIG_BLOCK, &set, &previous_);
}

HeldBack::~HeldBack() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

void removeOnInterruption(const std::string& path) {
    removalPending = 0;
    if (path.size() >= sizeof removalPath) return;
    std::memcpy(removalPath, path.c_str(), path.size() + 1);
    removalPending = 1;
}

void forgetRemoval() { removalPending = 0; }

}  // namespace interruption

}  // namespace kestrava::tools

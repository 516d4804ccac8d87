// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// How a tool ends when it is interrupted or runs into the file size limit.
//
// handleInterruptions(), called once at the start of a tool's main, ignores
// SIGXFSZ, so that a write past the file size limit (ulimit -f) fails with
// EFBIG and is reported as any failed write is; and on SIGINT, SIGTERM and
// SIGHUP removes the temporary file of the output being written, if any, and
// ends the process with status 128 + the signal's number. A signal that was
// ignored when the tool started (nohup, a background job) stays ignored.
//
// ReplacingFile names its temporary file here while it exists. The handler
// only unlinks a path prepared beforehand and calls _exit, both
// async-signal-safe; the path is changed only while the signals are held
// back, so the handler never sees half of one.

#include <signal.h>

#include <string>

namespace kestrava::tools {

void handleInterruptions();

namespace interruption {

// Holds SIGINT, SIGTERM and SIGHUP back for its lifetime; one that arrives
// meanwhile is handled when it ends.
class HeldBack {
public:
    HeldBack();
    ~HeldBack();
    HeldBack(const HeldBack&) = delete;
    HeldBack& operator=(const HeldBack&) = delete;

private:
    sigset_t previous_;
};

// The file to remove if interrupted: one at a time, as the tools write one
// output at a time. Both are called with the signals held back. A path too
// long to keep is not kept (no system call could create it anyway).
void removeOnInterruption(const std::string& path);
void forgetRemoval();

}  // namespace interruption

}  // namespace kestrava::tools

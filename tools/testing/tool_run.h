// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Runs one of the command-line tools as a child process for a test: its exit
// status and what it said on standard output and standard error, optionally
// with a cap on the size of the files it writes (the write past the cap fails
// with EFBIG).

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kestrava::tools::testing {

struct ToolRun {
    int status = -1;  // the exit status, or 128 + the signal that ended it
    std::string output;
    std::string errors;
};

ToolRun runTool(const std::string& program, const std::vector<std::string>& args,
                std::optional<std::size_t> fileSizeCap = std::nullopt);

// A tool running as a child process while a test acts on it: its standard
// input is a pipe that stays open until closeInput() (so a tool reading it
// waits), and its standard output a pipe read line by line. Signals are as a
// shell leaves them, but for `ignoredSignal` (0 for none), which the child
// starts with ignored. A child still running at the end is killed.
class ChildTool {
public:
    ChildTool(const std::string& program, const std::vector<std::string>& args, int ignoredSignal = 0);
    ~ChildTool();
    ChildTool(const ChildTool&) = delete;
    ChildTool& operator=(const ChildTool&) = delete;

    void closeInput();
    std::string readLine();  // without its line end; "" at the end of the output
    void signal(int number);

    struct Ending {
        bool exited;  // by exit or _exit; false when a signal ended it
        int number;   // the exit status or the signal's number
    };
    Ending wait();

private:
    pid_t pid_ = -1;
    int input_ = -1, output_ = -1;
};

// The names in `dir`, sorted (to show that nothing was left behind).
std::vector<std::string> filesIn(const std::string& dir);

// A fresh empty directory under the system's temporary directory, removed with everything in it.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace kestrava::tools::testing

// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/testing/tool_run.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace kestrava::tools::testing {

// Standard error goes through a pipe, and standard output goes to a temporary file. The parent
// reads the pipe until it ends, then reaps the child, and only then reads the file.
ToolRun runTool(const std::string& program, const std::vector<std::string>& args,
                std::optional<std::size_t> fileSizeCap) {
    int errorPipe[2];
    if (::pipe(errorPipe) != 0) throw std::runtime_error("pipe failed");
    // Standard output goes to a file, read once the child has ended, so that
    // neither stream can fill while the other is read.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> output(std::tmpfile(), &std::fclose);
    if (!output) throw std::runtime_error("tmpfile failed");
    // The argument vector is built before fork. Between fork and execv, the child only duplicates
    // descriptors and makes system calls.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        ::dup2(errorPipe[1], STDERR_FILENO);
        ::dup2(::fileno(output.get()), STDOUT_FILENO);
        ::close(errorPipe[0]);
        ::close(errorPipe[1]);
        // As from a user's shell: a write past the cap raises SIGXFSZ, which
        // ends the process unless the tool itself ignores it.
        ::signal(SIGXFSZ, SIG_DFL);
        if (fileSizeCap) {
            // The soft and hard limits are both set to the cap, so the tool cannot raise its own
            // limit. With a cap of 10, writing the eleventh byte fails.
            const rlimit cap{*fileSizeCap, *fileSizeCap};
            ::setrlimit(RLIMIT_FSIZE, &cap);
        }
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(errorPipe[1]);
    ToolRun run;
    char buffer[4096];
    // End of file comes only once every write end is closed. That is the parent's copy above and
    // the child's at its exit. An interrupted read is retried, and any other error stops reading.
    for (ssize_t n; (n = ::read(errorPipe[0], buffer, sizeof buffer)) != 0;) {
        if (n > 0) run.errors.append(buffer, static_cast<std::size_t>(n));
        else if (errno != EINTR) break;
    }
    ::close(errorPipe[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by a signal is reported as 128 plus its number, as a shell would show it. For
    // example, SIGKILL (9) gives 137.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // The child wrote through a descriptor that shares this stream's file offset. The offset is
    // now at the end, so reading must start from the beginning.
    std::rewind(output.get());
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, output.get())) != 0;) run.output.append(buffer, n);
    return run;
}

ChildTool::ChildTool(const std::string& program, const std::vector<std::string>& args, int ignoredSignal) {
    int input[2], output[2];
    if (::pipe(input) != 0) throw std::runtime_error("pipe failed");
    if (::pipe(output) != 0) throw std::runtime_error("pipe failed");
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        ::dup2(input[0], STDIN_FILENO);
        ::dup2(output[1], STDOUT_FILENO);
        // The child closes all four original descriptors. If it kept input[1], its standard input
        // would never reach end of file, even after closeInput().
        for (int fd : {input[0], input[1], output[0], output[1]}) ::close(fd);
        // A disposition of SIG_IGN survives execv. The other signals are reset, so the test
        // runner's own settings do not reach the tool.
        for (int s : {SIGINT, SIGTERM, SIGHUP, SIGXFSZ}) ::signal(s, s == ignoredSignal ? SIG_IGN : SIG_DFL);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(input[0]);
    ::close(output[1]);
    input_ = input[1];
    output_ = output[0];
}

ChildTool::~ChildTool() {
    if (input_ >= 0) ::close(input_);
    ::close(output_);
    // A positive pid_ means wait() has not reaped the child yet. The child is killed and reaped so
    // it is not left running or as a zombie.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        wait();
    }
}

void ChildTool::closeInput() {
    ::close(input_);
    input_ = -1;
}

std::string ChildTool::readLine() {
    std::string line;
    char c;
    // Reading one byte at a time leaves everything after the newline in the pipe for the next
    // call.
    for (ssize_t n; (n = ::read(output_, &c, 1)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 || c == '\n') break;
        line.push_back(c);
    }
    return line;
}

void ChildTool::signal(int number) { ::kill(pid_, number); }

ChildTool::Ending ChildTool::wait() {
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // Reset so the destructor neither kills nor waits again for a reaped child.
    pid_ = -1;
    if (WIFEXITED(status)) return {true, WEXITSTATUS(status)};
    return {false, WTERMSIG(status)};
}

std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
    // Sorted because directory_iterator yields entries in no set order.
    std::sort(names.begin(), names.end());
    return names;
}

ScratchDir::ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kestrava-tool-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing.
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace kestrava::tools::testing

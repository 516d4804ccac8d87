// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// An output being written when the process is interrupted: for each signal,
// the process ends by _exit with 128 + the signal's number and leaves the
// directory as it was (the earlier file untouched, no temporary); a signal
// ignored when the process started stays ignored and the output completes.
#include <gtest/gtest.h>

#include <signal.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/testing/tool_run.h"

namespace kestrava::tools {
namespace {

using testing::ChildTool;
using testing::filesIn;
using testing::ScratchDir;

std::string contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Interruption, RemovesTheTemporaryAndEndsWith128PlusTheSignal) {
    const struct {
        const char* name;
        int signal;
        int ignoredAtStart;
        ChildTool::Ending ending;
        const char* outHolds;
    } cases[] = {
        {"SIGINT", SIGINT, 0, {true, 128 + SIGINT}, "earlier"},
        {"SIGTERM", SIGTERM, 0, {true, 128 + SIGTERM}, "earlier"},
        {"SIGHUP", SIGHUP, 0, {true, 128 + SIGHUP}, "earlier"},
        {"SIGHUP under nohup", SIGHUP, SIGHUP, {true, 0}, "written"},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        std::ofstream(dir / "out") << "earlier";
        ChildTool holder(KESTRAVA_OUTPUT_HOLDER, {dir / "out"}, c.ignoredAtStart);
        ASSERT_EQ(holder.readLine(), "writing") << c.name;
        EXPECT_EQ(filesIn(dir.path()).size(), 2u) << c.name << ": the temporary beside the earlier file";
        holder.signal(c.signal);
        holder.closeInput();  // lets a process that ignored the signal finish its output
        const auto ending = holder.wait();
        EXPECT_EQ(ending.exited, c.ending.exited) << c.name;
        EXPECT_EQ(ending.number, c.ending.number) << c.name;
        EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"out"}) << c.name;
        EXPECT_EQ(contentsOf(dir / "out"), c.outHolds) << c.name;
    }
}

}  // namespace
}  // namespace kestrava::tools

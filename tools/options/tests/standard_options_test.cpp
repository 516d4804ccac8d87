// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// --help and --version of both tools: answered on standard output with
// status 0, whatever else was given, and nothing else done.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/testing/tool_run.h"

namespace kestrava::tools {
namespace {

using testing::filesIn;
using testing::runTool;
using testing::ScratchDir;

TEST(StandardOptions, AnsweredOnStandardOutputAndNothingElseDone) {
    const struct {
        const char* tool;
        std::vector<std::string> args;  // {out}: a path in a scratch directory
        std::string output;             // what standard output starts with
    } cases[] = {
        {KESTRAVA_ENCODE_TOOL, {"--help"}, "usage: kestrava-encode IN.wav OUT.wav [--data-size D]\n\n"},
        {KESTRAVA_ENCODE_TOOL, {"--version"}, "kestrava-encode " KESTRAVA_VERSION "\n"},
        {KESTRAVA_ENCODE_TOOL, {"/nowhere/in.wav", "{out}", "--version"}, "kestrava-encode " KESTRAVA_VERSION "\n"},
        {KESTRAVA_ENCODE_TOOL, {"--data-size", "7", "--help"}, "usage: kestrava-encode"},
        {KESTRAVA_INSPECT_TOOL, {"--help"}, "usage: kestrava-inspect list\n"},
        {KESTRAVA_INSPECT_TOOL, {"--version"}, "kestrava-inspect " KESTRAVA_VERSION "\n"},
        {KESTRAVA_INSPECT_TOOL, {"export-stream", "Form1", "{out}", "--help"}, "usage: kestrava-inspect list\n"},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        std::vector<std::string> args;
        for (const auto& a : c.args) args.push_back(a == "{out}" ? dir / "out" : a);
        const auto run = runTool(c.tool, args);
        SCOPED_TRACE(std::string(c.tool) + " " + c.args.back());
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.errors, "");
        EXPECT_EQ(run.output.substr(0, c.output.size()), c.output);
        if (c.output.find(KESTRAVA_VERSION) != std::string::npos) {
            // The name and version alone on the first line, then the licence.
            EXPECT_NE(run.output.find("\nLicense GPL-3.0-or-later: "), std::string::npos) << run.output;
        }
        EXPECT_TRUE(filesIn(dir.path()).empty());
    }
}

}  // namespace
}  // namespace kestrava::tools

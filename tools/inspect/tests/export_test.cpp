// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// kestrava-inspect's exports: written whole or not at all. For each case the
// exit status, the line said, and what the target holds afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/program_image.h"
#include "forms/directory.h"
#include "media/recording.h"
#include "tools/testing/tool_run.h"

namespace kestrava::inspect {
namespace {

using tools::testing::filesIn;
using tools::testing::runTool;
using tools::testing::ScratchDir;

// Reads the whole file as bytes. If the file cannot be opened, the result is empty, which never
// equals kEarlier.
std::vector<std::uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// These seven bytes are written to {out} before every case. A case that must leave its target
// untouched is checked against them.
const std::vector<std::uint8_t> kEarlier = {'e', 'a', 'r', 'l', 'i', 'e', 'r'};

// What {out} must hold after a case: the earlier bytes, window 0's stream, a recording that
// parses, or a PDF.
enum class Holds { Earlier, Stream, Recording, Pdf };

TEST(Export, WritesWholeOrLeavesTheTargetAsItWas) {
    const struct {
        const char* name;
        std::vector<std::string> args;  // {out}, {dir}, {nowhere}: paths in a scratch directory
        int status;
        const char* said;  // a part of the one line on stderr, "" for none
        Holds holds;
        // Passed to runTool as its third argument. Each case that sets it expects the write to
        // fail at exactly that byte with "File too large", for example at byte 4096 for the
        // part-way stream export.
        std::optional<std::size_t> fileSizeCap = std::nullopt;
    } cases[] = {
        {"stream", {"export-stream", "Form1", "{out}"}, 0, "", Holds::Stream},
        {"recording", {"export-recording", "frmOptions", "OLE1", "{out}"}, 0, "", Holds::Recording},
        {"stream fails part-way", {"export-stream", "Form1", "{out}"}, 3, "cannot write {out} at byte 4096: File too large",
         Holds::Earlier, 4096},
        {"recording fails part-way", {"export-recording", "frmOptions", "OLE1", "{out}"}, 3,
         "cannot write {out} at byte 8192: File too large", Holds::Earlier, 8192},
        {"into a directory", {"export-stream", "Form1", "{dir}"}, 3, "cannot write {dir}: is a directory", Holds::Earlier},
        {"into a missing directory", {"export-stream", "Form1", "{nowhere}/out"}, 3,
         "cannot write {nowhere}/out: No such file or directory", Holds::Earlier},
        {"no such class", {"export-stream", "Form9", "{out}"}, 1, "no window class named Form9", Holds::Earlier},
        {"no such control", {"export-recording", "frmOptions", "OLE9", "{out}"}, 1, "no control named OLE9",
         Holds::Earlier},
        {"missing file argument", {"export-stream", "Form1"}, 2, "usage: kestrava-inspect list", Holds::Earlier},
#ifdef KESTRAVA_INSPECT_PRINTING
        {"poem", {"print-poem", "{out}"}, 0, "", Holds::Pdf},
        {"chapter on Letter", {"print-chapter", "--letter", "frmOptions5", "{out}"}, 0, "", Holds::Pdf},
        {"poem fails part-way", {"print-poem", "{out}"}, 3, "cannot write {out} at byte 16384: File too large",
         Holds::Earlier, 16384},
        {"poem into a directory", {"print-poem", "{dir}"}, 3, "cannot write {dir}: is a directory", Holds::Earlier},
        {"chapter of no such class", {"print-chapter", "Form9", "{out}"}, 1, "no window class named Form9",
         Holds::Earlier},
        {"chapter of the menu", {"print-chapter", "Form1", "{out}"}, 1, "Form1 is not a chapter window",
         Holds::Earlier},
        {"chapter without a file", {"print-chapter", "frmOptions"}, 2, "usage: kestrava-inspect list",
         Holds::Earlier},
#endif
    };
    // Each case gets a fresh scratch directory holding out with the seven earlier bytes and an
    // empty dir. The path nowhere is left absent, so writing beneath it fails.
    for (const auto& c : cases) {
        ScratchDir dir;
        // Writes exactly kEarlier's seven bytes. The temporary ofstream is closed at the end of
        // this statement, before the tool runs.
        std::ofstream(dir / "out", std::ios::binary).write(reinterpret_cast<const char*>(kEarlier.data()), 7);
        std::filesystem::create_directory(dir / "dir");
        // Turns each placeholder into its path in this case's directory. It is applied both to the
        // arguments and to the expected message, so both name the same paths.
        const auto expand = [&](std::string s) {
            for (const auto& [from, to] : {std::pair<std::string, std::string>{"{out}", dir / "out"},
                                           {"{dir}", dir / "dir"}, {"{nowhere}", dir / "nowhere"}}) {
                // Replaces every occurrence, searching again from the start after each
                // replacement.
                for (std::size_t at; (at = s.find(from)) != std::string::npos;) s.replace(at, from.size(), to);
            }
            return s;
        };
        std::vector<std::string> args;
        for (const auto& a : c.args) args.push_back(expand(a));
        const auto run = runTool(KESTRAVA_INSPECT_TOOL, args, c.fileSizeCap);

        // run.errors is streamed into the failure message so a mismatch shows what the tool
        // actually said.
        EXPECT_EQ(run.status, c.status) << c.name << ": " << run.errors;
        // An empty said string means the tool must write nothing at all to stderr.
        if (*c.said) {
            EXPECT_NE(run.errors.find(expand(c.said)), std::string::npos) << c.name << ": " << run.errors;
            // One line, except the usage text.
            if (c.status != 2) {
                // A fault must be exactly one line. Usage failures (status 2) print the multi-line
                // usage text, so they are exempt from the count.
                EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << c.name << ": " << run.errors;
            }
        } else {
            EXPECT_EQ(run.errors, "") << c.name;
        }
        // Read back on success and on failure alike: what the target holds afterwards is the check
        // that the export is all or nothing.
        const auto held = readBytes(dir / "out");
        switch (c.holds) {
        case Holds::Earlier:
            EXPECT_EQ(held, kEarlier) << c.name;
            break;
        case Holds::Stream: {
            // The expected bytes for export-stream Form1 are stream 0 of the built image, located
            // through its directory.
            const auto stream = forms::locateStream(content::programImage(), content::kDirectoryOffset, 0);
            ASSERT_TRUE(stream.ok());
            // The four-iterator equal also requires equal lengths, so a truncated or overlong
            // export fails.
            EXPECT_TRUE(std::equal(held.begin(), held.end(), stream->begin(), stream->end())) << c.name;
            break;
        }
        case Holds::Pdf: {
            const std::string text(held.begin(), held.end());
            // rfind at position 0 matches only a prefix, so this checks that the file starts with
            // the PDF header.
            EXPECT_EQ(text.rfind("%PDF-1.7\n", 0), 0u) << c.name;
            EXPECT_TRUE(text.ends_with("%%EOF\n")) << c.name;
            break;
        }
        case Holds::Recording:
            EXPECT_TRUE(media::parseRecording(held).ok()) << c.name;
            // Besides parsing, the exported recording must have exactly this length, so a shorter
            // recording that still parses fails.
            EXPECT_EQ(held.size(), 75328u + 68) << c.name;
            break;
        }
        // Only dir and out may remain. A temporary or partial file left beside out, or anything
        // created as nowhere, would show up here.
        EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"dir", "out"})) << c.name;
    }
}

}  // namespace
}  // namespace kestrava::inspect

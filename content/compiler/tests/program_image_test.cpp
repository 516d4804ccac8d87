// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program image that the build compiled from the book's content and
// linked in: its fifteen streams and fifteen sound objects.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "base/testing/stored_values.h"
#include "content/compiler/book_layout.h"
#include "content/compiler/code_page.h"
#include "content/compiler/filetime.h"
#include "content/compiler/stream_survey.h"
#include "content/compiler/tests/test_content.h"
#include "content/program_image.h"
#include "forms/directory.h"
#include "forms/stream.h"
#include "forms/writer.h"
#include "media/sound_object.h"

namespace kestrava::content {
namespace {

// One window's located stream bytes, its parsed stream and its decoded tree, kept together so
// tests can check both raw sizes and structure.
struct Window {
    Bytes bytes;
    forms::Stream stream;
    forms::StreamTree tree;
};

// Each of kWindowCount streams is found through the directory at kDirectoryOffset in the linked
// image. A window that fails to be located or read is reported as a non-fatal failure and left
// out. The result can therefore be shorter than kWindowCount, which callers catch by comparing its
// size with kWindowLayouts.
std::vector<Window> readWindows() {
    std::vector<Window> windows;
    const Bytes image = programImage();
    for (std::uint32_t i = 0; i < kWindowCount; ++i) {
        auto bytes = forms::locateStream(image, kDirectoryOffset, i);
        if (!bytes) {
            // ADD_FAILURE rather than an assertion, so the remaining windows are still read and
            // their failures reported too.
            ADD_FAILURE() << "window " << i << ": " << bytes.rejection().describe();
            continue;
        }
        auto stream = forms::readStream(*bytes);
        if (!stream) {
            ADD_FAILURE() << "window " << i << ": " << stream.rejection().describe();
            continue;
        }
        auto tree = forms::decodeTree(*stream);
        windows.push_back(Window{*bytes, std::move(*stream), std::move(tree)});
    }
    return windows;
}

// Preorder depth-first: f sees each node before any of its children.
void visit(const forms::Node& node, const std::function<void(const forms::Node&)>& f) {
    f(node);
    for (const auto& child : node.children) visit(child, f);
}

// Streams are matched with kWindowLayouts by position, so the image's stream order must follow the
// layouts' order. The nesting-code tally is summed over all windows and compared once at the end,
// so it checks totals rather than each window.
TEST(ProgramImage, StreamsHaveTheirControlIdsRecordsAndNesting) {
    const auto windows = readWindows();
    ASSERT_EQ(windows.size(), kWindowLayouts.size());
    NestingCodeTally tally;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const auto& layout = kWindowLayouts[i];
        const auto& w = windows[i];
        SCOPED_TRACE(std::string(layout.className));
        EXPECT_EQ(w.stream.root.name, layout.className);
        EXPECT_EQ(w.stream.header.highestControlId, layout.highestControlId);
        EXPECT_EQ(w.stream.recordCount(), layout.records);
        EXPECT_EQ(w.stream.deepestNesting(), layout.deepestNesting);
        // Raw bytes are passed alongside the parsed stream so the tally can be taken from the
        // encoded form.
        tallyNestingCodes(w.bytes, w.stream, tally);
    }
    EXPECT_EQ(tally, kNestingCodeTally);
}

// Names of the texts and pictures that the build had to leave empty.
std::vector<std::string> placeholders(const std::vector<Window>& windows) {
    // A name is added for each empty property found. A text counts only on a TextBox, a picture on
    // any control, so one control can be listed more than once.
    std::vector<std::string> names;
    for (const auto& w : windows)
        visit(w.tree.root, [&](const forms::Node& node) {
            for (const auto& p : node.properties) {
                const auto* text = std::get_if<forms::Text>(&p.value);
                const auto* picture = std::get_if<forms::Picture>(&p.value);
                if ((node.type == forms::ControlType::TextBox && text && text->bytes.empty()) ||
                    (picture && picture->image.empty()))
                    names.push_back(std::string(w.stream.root.name) + " " + node.name);
            }
        });
    return names;
}

// Stream sizes are checked only when no placeholder remains, since an emptied text or picture
// changes a stream's size. When placeholders exist, the test is skipped and lists them.
TEST(ProgramImage, StreamsHaveTheirStoredSizes) {
    const auto windows = readWindows();
    ASSERT_EQ(windows.size(), kWindowLayouts.size());
    if (const auto missing = placeholders(windows); !missing.empty()) {
        std::string list;
        for (const auto& m : missing) list += " " + m;
        GTEST_SKIP() << "content still missing, compiled as empty placeholders:" << list;
    }
    for (std::size_t i = 0; i < windows.size(); ++i)
        EXPECT_EQ(windows[i].bytes.size(), kWindowLayouts[i].streamSize) << kWindowLayouts[i].className;
    // The first window's root record length is pinned on its own as well as its stream size.
    EXPECT_EQ(windows[0].stream.root.length, 226'598u);
}

// Each TextBox's property 0x0B must hold a Text. Text1 is compared with texts/<class>/core.txt and
// any other text box with commentary.txt. The source gets LF turned into CR LF, so "a\nb" becomes
// "a\r\nb". It is then compared with the stored bytes decoded from code page 1256.
TEST(ProgramImage, TextsAreTheirSourcesInCodePage1256WithCrLf) {
    const auto windows = readWindows();
    std::size_t compared = 0;
    for (const auto& w : windows)
        visit(w.tree.root, [&](const forms::Node& node) {
            if (node.type != forms::ControlType::TextBox) return;
            const auto* value = forms::findValue(node.properties, 0x0B);
            // An ASSERT inside the lambda returns only from the lambda, so visiting goes on with
            // the next node.
            ASSERT_TRUE(value && std::get_if<forms::Text>(value));
            const auto stored = std::get<forms::Text>(*value).bytes;
            const auto source = testing::kSourceContent / "texts" / std::string(w.stream.root.name) /
                                (node.name == "Text1" ? "core.txt" : "commentary.txt");
            std::ifstream in(source, std::ios::binary);
            if (!in) return;  // a placeholder; the size test reports it
            std::string utf8((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::string withCrLf;
            for (char c : utf8) {
                if (c == '\n') withCrLf.push_back('\r');
                withCrLf.push_back(c);
            }
            const std::string back = fromCp1256(stored);
            EXPECT_EQ(back, withCrLf) << source;
            ++compared;
        });
    // At least one text must have been compared, so a run in which every source file is missing
    // still fails.
    EXPECT_GT(compared, 0u);
}

// Each OleContainer's property 0x2D must hold ObjectData whose compound file opens as a sound
// object. Its modificationTime must equal the object's secondTime, and its RIFF must be exactly 68
// bytes longer than its data.
TEST(ProgramImage, SoundObjectsHaveTheirSizesAndTimes) {
    const auto windows = readWindows();
    struct Found {
        std::string window, control;
        forms::ObjectData data;
        std::vector<std::uint8_t> audio;
    };
    std::vector<Found> found;
    for (const auto& w : windows)
        visit(w.tree.root, [&](const forms::Node& node) {
            if (node.type != forms::ControlType::OleContainer) return;
            const auto* value = forms::findValue(node.properties, 0x2D);
            ASSERT_TRUE(value && std::get_if<forms::ObjectData>(value)) << node.name;
            const auto& data = std::get<forms::ObjectData>(*value);
            auto sound = media::openSoundObject(data.compoundFile);
            ASSERT_TRUE(sound.ok()) << w.stream.root.name << " " << node.name << ": " << sound.rejection().describe();
            // The audio samples are copied into a vector so recordings can be compared across
            // objects once the sound object is gone.
            found.push_back(Found{std::string(w.stream.root.name), node.name, data,
                                  {sound->recording.data.begin(), sound->recording.data.end()}});
            EXPECT_EQ(sound->modificationTime, data.secondTime);
            EXPECT_EQ(sound->recording.riff.size(), sound->recording.data.size() + 68);
        });
    // With equal counts, finding every expected window-control pair accounts for each object
    // found. Each one is then checked on compound file size, the u32 stored at byte 44 of the
    // compound file, audio size, and both FILETIMEs parsed from the expected strings.
    ASSERT_EQ(found.size(), kSoundObjects.size());
    for (const auto& expected : kSoundObjects) {
        const auto it = std::find_if(found.begin(), found.end(), [&](const Found& f) {
            return f.window == expected.window && f.control == expected.control;
        });
        ASSERT_NE(it, found.end()) << expected.window << " " << expected.control;
        SCOPED_TRACE(std::string(expected.window) + " " + std::string(expected.control));
        EXPECT_EQ(it->data.compoundFile.size(), expected.compoundFileSize);
        EXPECT_EQ(storedU32(it->data.compoundFile, 44), expected.fatSectors);
        EXPECT_EQ(it->audio.size(), expected.dataSize);
        EXPECT_EQ(it->data.firstTime, parseFiletime(expected.firstTime));
        EXPECT_EQ(it->data.secondTime, parseFiletime(expected.secondTime));
    }
    // frmOptions12 holds one object twice; every other recording is its own.
    std::set<std::vector<std::uint8_t>> distinct;
    // frmOptions12's OLE1 is compared whole with OLE2 and kept out of the set, so that shared
    // recording enters it once, through OLE2. Any other recording equal to one already inserted
    // fails.
    for (const auto& f : found) {
        if (f.window == "frmOptions12" && f.control == "OLE1") {
            const auto& twin = *std::find_if(found.begin(), found.end(), [](const Found& g) {
                return g.window == "frmOptions12" && g.control == "OLE2";
            });
            EXPECT_EQ(f.data, twin.data);
            continue;
        }
        EXPECT_TRUE(distinct.insert(f.audio).second) << f.window << " shares its recording";
    }
}

}  // namespace
}  // namespace kestrava::content

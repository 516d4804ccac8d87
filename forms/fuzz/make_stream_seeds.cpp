// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes small streams shaped like the program's windows into a directory,
// one file each, as the starting corpus of fuzz_stream.
#include <cstdio>
#include <string>
#include <vector>

#include "forms/testing/sample_trees.h"

using namespace kestrava::forms::testing;

namespace {

// Writes the bytes to path in binary mode, truncating any file already there. Returns true only
// when every byte was written and the close succeeded, since a failed close can lose buffered
// bytes.
bool save(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

// Chapter options with value sizes of 40, 60 and 32 bytes, so each seed stays small.
ChapterOptions small() {
    ChapterOptions o;
    o.coreTextSize = 40;
    o.commentarySize = 60;
    o.soundObjectSize = 32;
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    // Exit code 2 means a wrong argument count; exit code 1 means a seed file could not be
    // written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_stream_seeds DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    const std::uint8_t jpeg[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 0xFF, 0xD9};
    const auto icon = sampleIcon();
    Form1Options form1;
    form1.picture = jpeg;
    form1.icon = icon;

    ChapterOptions patternA = small();
    patternA.name = "frmOptions";
    patternA.tabs = TabPattern::A;

    // A copy of the form1 tree with the root's children removed, so that one seed holds the window
    // record alone.
    SampleTree bare = form1Tree(form1);
    bare.tree.root.children.clear();

    // Each seed is written to DIR/name; both chapter seeds use small(), and the pattern A one also
    // sets a name and tab pattern.
    const std::pair<const char*, std::vector<std::uint8_t>> seeds[] = {
        {"form1", form1Tree(form1).write()},
        {"window_alone", bare.write()},
        {"chapter", chapterTree(small()).write()},
        {"chapter_pattern_a", chapterTree(patternA).write()},
        {"options12", options12Tree(small()).write()},
        {"options13", options13Tree(small()).write()},
    };
    for (const auto& [name, bytes] : seeds) {
        // The first file that fails stops the run, and seeds written before it remain on disk.
        if (!save(dir + "/" + name, bytes)) {
            std::fprintf(stderr, "cannot write %s/%s\n", dir.c_str(), name);
            return 1;
        }
    }
    return 0;
}

// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// kestrava-content-compiler: compiles the window descriptions into the
// program image and leaves each window's stream beside it.
//
//   kestrava-content-compiler --content DIR --image FILE --streams DIR
//                             [--follow-along FILE.cpp] [--depfile FILE] DESCRIPTION...
//   kestrava-content-compiler --classes-header FILE.h DESCRIPTION...

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "content/compiler/content_compiler.h"
#include "content/compiler/follow_along.h"
#include "content/compiler/window_classes_header.h"

namespace fs = std::filesystem;

namespace {

// Truncates any existing file. The result is the stream state after the write, so a failed open
// also returns false.
bool writeFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Make-style escaping of a path in a depfile.
std::string depfilePath(const fs::path& path) {
    std::string out;
    for (char c : fs::absolute(path).lexically_normal().string()) {
        if (c == ' ' || c == '#' || c == '\\') out.push_back('\\');
        if (c == '$') out.push_back('$');
        out.push_back(c);
    }
    return out;
}

// Leaves an unchanged file as it is, so that what includes it is not rebuilt.
bool writeIfChanged(const fs::path& path, const std::string& text) {
    // A file that does not exist leaves in closed. It is then always written, even with empty
    // text.
    std::ifstream in(path, std::ios::binary);
    const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.is_open() && old == text) return true;
    // The read stream is closed before the same path is opened for writing.
    in.close();
    std::error_code ec;
    // Errors from creating directories are ignored here. A directory that could not be made shows
    // up as writeFile failing.
    if (!path.parent_path().empty()) fs::create_directories(path.parent_path(), ec);
    return writeFile(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// All description errors and header faults are printed before anything is decided. The header is
// written only when there are none.
int writeClassesHeader(const std::vector<fs::path>& descriptions, const fs::path& header) {
    std::vector<kestrava::content::Diagnostic> errors;
    std::vector<fs::path> inputs;
    const auto windows = kestrava::content::readDescriptions(descriptions, errors, inputs);
    const auto faults = kestrava::content::windowClassesHeaderFaults(windows);
    errors.insert(errors.end(), faults.begin(), faults.end());
    for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.describe().c_str());
    if (!errors.empty()) return 1;
    if (!writeIfChanged(header, kestrava::content::windowClassesHeader(windows))) {
        std::fprintf(stderr, "cannot write %s\n", header.string().c_str());
        return 1;
    }
    return 0;
}

// Exit code 2 marks a command-line fault; 1 marks a failed compile or write.
int usage() {
    std::fprintf(stderr,
                 "usage: kestrava-content-compiler --content DIR --image FILE --streams DIR "
                 "[--follow-along FILE.cpp] [--depfile FILE] DESCRIPTION...\n"
                 "       kestrava-content-compiler --classes-header FILE.h DESCRIPTION...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path content, image, streams, depfile, followAlong, classesHeader;
    std::vector<fs::path> descriptions;
    // Options may appear anywhere, and a repeated option keeps its last value. Any argument
    // without a leading "--" is a description.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the following argument as the value even when it starts with "--". An option at
        // the very end is a usage error.
        auto next = [&](fs::path& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        if (arg == "--content") {
            if (!next(content)) return usage();
        } else if (arg == "--image") {
            if (!next(image)) return usage();
        } else if (arg == "--streams") {
            if (!next(streams)) return usage();
        } else if (arg == "--depfile") {
            if (!next(depfile)) return usage();
        } else if (arg == "--classes-header") {
            if (!next(classesHeader)) return usage();
        } else if (arg == "--follow-along") {
            if (!next(followAlong)) return usage();
        } else if (arg.starts_with("--")) {
            return usage();
        } else {
            descriptions.emplace_back(argv[i]);
        }
    }
    // In header mode, --depfile and --follow-along are accepted but not used.
    if (!classesHeader.empty()) {
        if (!content.empty() || !image.empty() || !streams.empty() || descriptions.empty()) return usage();
        return writeClassesHeader(descriptions, classesHeader);
    }
    if (content.empty() || image.empty() || streams.empty() || descriptions.empty()) return usage();

    kestrava::content::CompileOutput out;
    // Exceptions from compileContent are reported as a failed compile with exit code 1.
    try {
        out = kestrava::content::compileContent(descriptions, content);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kestrava-content-compiler: %s\n", e.what());
        return 1;
    }
    // All warnings and errors are printed before the result is checked. When the compile fails, no
    // file is written.
    for (const auto& w : out.warnings) std::fprintf(stderr, "%s (warning)\n", w.describe().c_str());
    for (const auto& e : out.errors) std::fprintf(stderr, "%s\n", e.describe().c_str());
    if (!out.ok()) return 1;

    std::error_code ec;
    fs::create_directories(streams, ec);
    if (!image.parent_path().empty()) fs::create_directories(image.parent_path(), ec);
    for (const auto& window : out.windows) {
        // Each window's stream goes to <className>.bin in the streams directory.
        if (!writeFile(streams / (window.className + ".bin"), window.stream)) {
            std::fprintf(stderr, "cannot write the stream of %s into %s\n", window.className.c_str(),
                         streams.string().c_str());
            return 1;
        }
    }
    if (!writeFile(image, out.image)) {
        std::fprintf(stderr, "cannot write %s\n", image.string().c_str());
        return 1;
    }
    // Follow-along runs only after the image is written and parses the descriptions a second time.
    // Its inputs join the depfile's list, so a new or changed timings file triggers a rebuild.
    if (!followAlong.empty()) {
        const kestrava::content::FollowAlongOutput timed = kestrava::content::readFollowAlong(descriptions, content);
        for (const auto& e : timed.errors) std::fprintf(stderr, "%s\n", e.describe().c_str());
        if (!timed.errors.empty()) return 1;
        out.inputs.insert(out.inputs.end(), timed.inputs.begin(), timed.inputs.end());
        const std::string source = kestrava::content::followAlongSource(timed.windows);
        // This file is rewritten on every run, unlike the classes header.
        if (!writeFile(followAlong, std::vector<std::uint8_t>(source.begin(), source.end()))) {
            std::fprintf(stderr, "cannot write %s\n", followAlong.string().c_str());
            return 1;
        }
    }
    if (!depfile.empty()) {
        // The depfile names the image as its only target. Each input follows on its own
        // continuation line.
        std::ofstream deps(depfile, std::ios::trunc);
        deps << depfilePath(image) << ":";
        for (const auto& input : out.inputs) deps << " \\\n  " << depfilePath(input);
        deps << "\n";
        if (!deps) {
            std::fprintf(stderr, "cannot write %s\n", depfile.string().c_str());
            return 1;
        }
    }
    std::printf("program image: %zu bytes, %zu windows%s\n", out.image.size(), out.windows.size(),
                out.placeholders.empty() ? "" : ", with placeholders for missing content");
    return 0;
}

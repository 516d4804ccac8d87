// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Shared helpers of the content tests: the stored sizes of the chapter texts
// a scratch content directory and names for parameterised cases.

#include <array>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

namespace kestrava::content::testing {

// A test name from a case's description: its letters and digits, the rest as '_'.
inline std::string caseName(std::string_view what) {
    std::string name;
    for (char c : what) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

struct ChapterTextSizes {
    std::string_view window;
    std::uint32_t core;
    std::uint32_t commentary;
};

// Bytes of code page 1256 with CR LF line ends, as the streams store them.
inline constexpr std::array<ChapterTextSizes, 14> kChapterTextSizes{{
    {"frmOptions", 677, 5298},   {"frmOptions1", 1013, 5135}, {"frmOptions2", 98, 254},
    {"frmOptions3", 305, 3730},  {"frmOptions4", 103, 2242},  {"frmOptions5", 1729, 7996},
    {"frmOptions6", 206, 2200},  {"frmOptions7", 386, 4153},  {"frmOptions8", 700, 3025},
    {"frmOptions9", 302, 2159},  {"frmOptions10", 97, 723},   {"frmOptions11", 105, 335},
    {"frmOptions12", 102, 301},  {"frmOptions13", 390, 5339},
}};

inline const std::filesystem::path kSourceContent = std::filesystem::path(KESTRAVA_SOURCE_DIR) / "content";

// A fresh directory under the system's temporary directory, removed afterwards.
class ScratchDirectory {
public:
    explicit ScratchDirectory(const std::string& name)
        : path_(std::filesystem::temp_directory_path() / ("kestrava-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDirectory() { std::filesystem::remove_all(path_); }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

    std::filesystem::path write(const std::string& relative, std::string_view bytes) const {
        const auto full = path_ / relative;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return full;
    }

private:
    std::filesystem::path path_;
};

}  // namespace kestrava::content::testing

// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// An independent reader agrees with what we write: python3-olefile opens the
// objects and finds the same four streams, byte for byte, and the root's time.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "compound_file_builder.h"
#include "media/object_streams.h"
#include "media/sound_object.h"
#include "media_test_support.h"

namespace kestrava::media {
namespace {

namespace fs = std::filesystem;

// A directory under the system temp path, named by the run's random seed and the current test. It
// wipes any leftover of that name before making `streams` and removes the whole tree when it goes
// out of scope. Calls made one after another in a test can therefore reuse the name without mixing
// their files.
class ScratchDirectory {
public:
    ScratchDirectory() {
        path_ = fs::temp_directory_path() /
                ("kestrava-olefile-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path_);
        fs::create_directories(path_ / "streams");
    }
    ~ScratchDirectory() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Reads the whole file as bytes; a file that cannot be opened gives an empty vector.
std::vector<std::uint8_t> readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Stream contents are keyed by the file name the script gave each stream, and the root's time is
// kept as the text the script printed.
struct OlefileView {
    std::map<std::string, std::vector<std::uint8_t>> streams;
    std::string modificationTime;
};

// Runs the olefile script on `file`; fails the test when it cannot.
OlefileView readWithOlefile(const std::vector<std::uint8_t>& file) {
    ScratchDirectory dir;
    const fs::path input = dir.path() / "object.cfb";
    std::ofstream(input, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());
    const fs::path out = dir.path() / "time.txt";
    // The interpreter and script paths come from the KESTRAVA_OLEFILE_PYTHON and
    // KESTRAVA_OLEFILE_SCRIPT macros. Every path is quoted for the shell, and the script's
    // standard output, which carries the time, is redirected to time.txt.
    const std::string command = std::string("\"") + KESTRAVA_OLEFILE_PYTHON + "\" \"" + KESTRAVA_OLEFILE_SCRIPT +
                                "\" \"" + input.string() + "\" \"" + (dir.path() / "streams").string() + "\" > \"" +
                                out.string() + "\"";
    OlefileView view;
    const int status = std::system(command.c_str());
    EXPECT_EQ(status, 0) << command;
    // On failure the view stays empty, so the later comparisons fail too instead of reading a
    // folder the script did not fill.
    if (status != 0) return view;
    for (const auto& e : fs::directory_iterator(dir.path() / "streams"))
        view.streams[e.path().filename().string()] = readFile(e.path());
    // Only the first whitespace-separated word is read, and it is compared as text with
    // std::to_string of the time written.
    std::ifstream(out) >> view.modificationTime;
    return view;
}

// Each size gives the layout named beside it. The native stream is compared with what our own
// reader returned, so the two readers must agree byte for byte.
TEST(OlefileAgreement, FindsTheFourStreamsAndTheRootTime) {
    struct Case {
        std::size_t dataSize;
        std::uint64_t time;
    } cases[] = {
        {143552, test::fileTime(2005, 8, 1, 19, 41, 46, 50)},  // three FAT sectors
        {75328, test::fileTime(2005, 8, 1, 19, 41, 45, 35)},   // two
        {13120, test::fileTime(2005, 8, 1, 19, 41, 47, 82)},   // one
        {640, 12345},                                          // native stream in the mini stream
        {7'680'000, 54321},                                    // FAT sectors listed in a DIFAT sector
    };
    for (const auto& c : cases) {
        const auto file = writeSoundObject(writeRecording(test::audioBytes(c.dataSize)), c.time);
        auto object = openSoundObject(file);
        ASSERT_TRUE(object) << object.rejection().describe();
        const OlefileView view = readWithOlefile(file);
        // The keys show each leading control character of a stream name written as two digits, so
        // the \1Ole stream is expected as "01Ole".
        const std::map<std::string, std::vector<std::uint8_t>> expected = {
            {"01Ole", oleStream()},
            {"01CompObj", compObjStream()},
            {"02OlePres000", presentationStream()},
            {"01Ole10Native", object->nativeStream},
        };
        EXPECT_EQ(view.streams, expected) << "data size " << c.dataSize;
        EXPECT_EQ(view.modificationTime, std::to_string(c.time));
    }
}

TEST(OlefileAgreement, AcceptsTheFilesTheReaderTestsBuild) {
    // The test-side builder must itself write valid files for the reader tests to mean anything.
    const auto riff = writeRecording(test::audioBytes(640));
    std::vector<std::uint8_t> native(4);
    test::put32(native, 0, static_cast<std::uint32_t>(riff.size()));
    native.insert(native.end(), riff.begin(), riff.end());
    // With 512-byte sectors, 300 FAT sectors are more than the header's 109 slots can list, so
    // DIFAT sectors must be written; with 4096-byte sectors no extra FAT sectors are asked for.
    for (unsigned shift : {9u, 12u}) {
        const auto file = test::buildCompoundFile(
            {{std::u16string(kNativeStreamName), native}, {u"Big", test::audioBytes(9000)}},
            {shift, shift == 9 ? 300u : 0u, 77});
        OlefileView view = readWithOlefile(file);
        EXPECT_EQ(view.streams.size(), 2u);
        EXPECT_EQ(view.streams["01Ole10Native"], native);
        EXPECT_EQ(view.streams["Big"], test::audioBytes(9000));
        EXPECT_EQ(view.modificationTime, "77");
    }
}

}  // namespace
}  // namespace kestrava::media

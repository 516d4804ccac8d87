// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Damaged compound files: each is rejected with the rule it breaks, and none
// is read out of bounds or followed round a cycle.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

#include "media/compound_file.h"
#include "media/sound_object.h"
#include "media_test_support.h"

namespace kestrava::media {
namespace {

using test::put32;
using test::sectorAt;

// A one-FAT-sector object: native stream from sector 11, 26 sectors long.
constexpr std::size_t kData = 13120;
// The stream runs from sector 11 through sector 36 inclusive, the 26 sectors named above; the FAT
// cycle case points this last sector's entry back at the first.
constexpr std::uint32_t kNativeStart = 11;
constexpr std::uint32_t kNativeLast = 36;
// sectorAt(10) is 512 * 11, and four 128-byte entries fill a sector, so entries 0 to 3 lie in
// sector 1; the directory cycle case sends sector 10's FAT entry back to 1.
constexpr std::size_t kNativeEntry = 512 * 11;  // directory entry 4, first in sector 10
// Entry 3, the last in directory sector 1: 1024 + 3 * 128 = 1408.
constexpr std::size_t kPresentationEntry = 512 * 2 + 3 * 128;
// Offset of FAT entry n while the only FAT sector is sector 0, four bytes each: fatEntry(36) is
// 512 + 144 = 656. It holds only for n below 128.
constexpr std::size_t fatEntry(std::uint32_t n) { return sectorAt(0) + 4 * n; }

// One way to damage a valid file: `apply` patches the bytes in place, and `rule` is the rejection
// the reader must then report.
struct Damage {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> apply;
    const char* rule;
};

// Offsets follow the compound file layout: 26 is the version, 28 the byte order, 44 the FAT sector
// count and 76 the first FAT sector number in the header; in a directory entry +68 and +72 are
// sibling links, +116 the start sector and +120 the size, and the root entry at 1024 carries the
// mini stream's size.
const Damage kDamages[] = {
    {"bad signature", [](auto& f) { f[3] = 0xE1; }, "bad-signature"},
    {"truncated header", [](auto& f) { f.resize(300); }, "header-truncated"},
    {"version 5", [](auto& f) { f[26] = 5; }, "version"},
    {"byte order", [](auto& f) { f[28] = 0xFF; }, "byte-order"},
    {"FAT sector out of range", [](auto& f) { put32(f, 76, 0x00100000); }, "fat-sector-out-of-range"},
    {"more FAT sectors than the file", [](auto& f) { put32(f, 44, 5000); }, "fat-count"},
    {"FAT sectors missing, no DIFAT sector", [](auto& f) { put32(f, 44, 2); }, "fat-sector-out-of-range"},
    {"cyclic FAT chain (native stream)", [](auto& f) { put32(f, fatEntry(kNativeLast), kNativeStart); },
     "fat-chain-cycle"},
    {"cyclic FAT chain (directory)", [](auto& f) { put32(f, fatEntry(10), 1); }, "fat-chain-cycle"},
    {"chain into a free sector's number past the file", [](auto& f) { put32(f, fatEntry(12), 0x7FFFFFF0); },
     "sector-out-of-range"},
    {"cyclic mini FAT chain", [](auto& f) { put32(f, sectorAt(2) + 4 * 2, 1); }, "mini-fat-chain-cycle"},
    {"cyclic directory tree", [](auto& f) { put32(f, kPresentationEntry + 72, 2); }, "directory-tree-cycle"},
    {"directory tree to a missing entry", [](auto& f) { put32(f, kPresentationEntry + 72, 40); },
     "directory-entry-out-of-range"},
    {"stream size past the end", [](auto& f) { put32(f, kNativeEntry + 120, 0x00100000); },
     "stream-size-past-end"},
    {"mini stream size past the end", [](auto& f) { put32(f, 512 * 2 + 120, 0x00010000); }, "stream-size-past-end"},
    {"native size larger than its stream", [](auto& f) { put32(f, sectorAt(kNativeStart), kData + 69); },
     "native-size-past-stream"},
    {"missing \\1Ole10Native", [](auto& f) { f[kNativeEntry + 2 * 4] = 'X'; }, "missing-stream"},
    {"missing \\1Ole, cut from the tree", [](auto& f) { put32(f, 512 * 2 + 2 * 128 + 68, kNoEntry); }, "missing-stream"},
    {"RIFF without \"fmt \"", [](auto& f) { std::copy_n("junk", 4, f.begin() + sectorAt(kNativeStart) + 4 + 12); },
     "missing-fmt-chunk"},
    {"file cut before the native stream", [](auto& f) { f.resize(sectorAt(kNativeStart + 3)); },
     "sector-out-of-range"},
};

class MalformedObject : public ::testing::TestWithParam<Damage> {};

// Each case starts from a fresh file that is first shown to open, so the rejection comes from the
// patch alone; the offset is checked against the damaged file, which may now be shorter, as when
// it is cut to 300 bytes.
TEST_P(MalformedObject, IsRejectedWithItsRule) {
    auto file = writeSoundObject(writeRecording(test::audioBytes(kData)), 1);
    ASSERT_TRUE(openSoundObject(file));
    GetParam().apply(file);
    auto object = openSoundObject(file);
    ASSERT_FALSE(object) << GetParam().what;
    EXPECT_EQ(object.rejection().rule, GetParam().rule) << object.rejection().describe();
    EXPECT_LE(object.rejection().offset, file.size());
    EXPECT_FALSE(object.rejection().detail.empty());
}

// Only letters and digits of `what` are kept, because parameter names cannot hold spaces or
// punctuation: "bad signature" becomes "badsignature".
INSTANTIATE_TEST_SUITE_P(FailureClasses, MalformedObject, ::testing::ValuesIn(kDamages), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.what; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name;
});

TEST(MalformedObject, RejectionNamesTheBrokenStreamsPlace) {
    auto file = writeSoundObject(writeRecording(test::audioBytes(kData)), 1);
    // The same patch as the "stream size past the end" case, checked here for where it is
    // reported.
    put32(file, kNativeEntry + 120, 0x00100000);
    auto object = openSoundObject(file);
    ASSERT_FALSE(object);
    // The reported place is the entry's start-sector field at +116, not the patched size at +120.
    EXPECT_EQ(object.rejection().offset, kNativeEntry + 116);
    EXPECT_NE(object.rejection().detail.find("Ole10Native"), std::string::npos) << object.rejection().describe();
}

}  // namespace
}  // namespace kestrava::media

// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The reader takes any valid compound file, not only the layout we write:
// version 4 with 4096-byte sectors, FAT sectors listed in DIFAT sectors,
// chains that run backwards, streams in any order.

#include <gtest/gtest.h>

#include "compound_file_builder.h"
#include "media/compound_file.h"
#include "media/object_streams.h"
#include "media/sound_object.h"
#include "media_test_support.h"

namespace kestrava::media {
namespace {

std::vector<test::BuiltStream> soundStreams(const std::vector<std::uint8_t>& riff) {
    std::vector<std::uint8_t> native(4);
    test::put32(native, 0, static_cast<std::uint32_t>(riff.size()));
    native.insert(native.end(), riff.begin(), riff.end());
    // Deliberately not in the stored order.
    return {
        {std::u16string(kNativeStreamName), native},
        {std::u16string(kPresentationStreamName), presentationStream()},
        {u"\u0003ObjInfo", {0, 0, 3, 0, 4, 0}},
        {std::u16string(kCompObjStreamName), compObjStream()},
        {std::u16string(kOleStreamName), oleStream()},
    };
}

struct Variant {
    const char* what;
    unsigned sectorShift;
    std::size_t minimumFatSectors;
    std::size_t dataSize;
};

class AnyCompoundFile : public ::testing::TestWithParam<Variant> {};

TEST_P(AnyCompoundFile, OpensAsTheSameSoundObject) {
    const Variant& v = GetParam();
    const auto audio = test::audioBytes(v.dataSize);
    const auto riff = writeRecording(audio);
    const auto file = test::buildCompoundFile(soundStreams(riff), {v.sectorShift, v.minimumFatSectors, 0x01C596F2A1B2C3D4});

    auto object = openSoundObject(file);
    ASSERT_TRUE(object) << object.rejection().describe();
    EXPECT_EQ(object->modificationTime, 0x01C596F2A1B2C3D4u);
    EXPECT_EQ(object->identity.programId, "SoundRec");
    EXPECT_EQ(object->picture.metafile.size(), 3190u);
    EXPECT_TRUE(std::equal(audio.begin(), audio.end(), object->recording.data.begin(), object->recording.data.end()));
    EXPECT_EQ(object->recording.playingTimeMs(), v.dataSize);

    auto cf = CompoundFile::open(file);
    ASSERT_TRUE(cf);
    EXPECT_EQ(cf->rootChildren().size(), 5u);
}

INSTANTIATE_TEST_SUITE_P(Layouts, AnyCompoundFile,
                         ::testing::Values(Variant{"version3", 9, 0, 13120},
                                           Variant{"version4", 12, 0, 32000},
                                           Variant{"version4_small_native", 12, 0, 640},
                                           Variant{"difat_sectors", 9, 300, 64960}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(AnyCompoundFile, RejectsACyclicDifatChain) {
    auto file = test::buildCompoundFile(soundStreams(writeRecording(test::audioBytes(100000))), {9, 300, 0});
    ASSERT_TRUE(openSoundObject(file));
    // Two DIFAT sectors follow the FAT sectors. Fill the second one with
    // in-range FAT sector numbers, point it back at the first, and claim more
    // FAT sectors than the two can list.
    const std::uint32_t first = test::u32At(file, 68);
    ASSERT_EQ(test::u32At(file, 72), 2u);
    for (std::size_t i = 0; i < 127; ++i) test::put32(file, test::sectorAt(first + 1) + 4 * i, 0);
    test::put32(file, test::sectorAt(first + 1) + 508, first);
    test::put32(file, 44, 400);
    auto object = openSoundObject(file);
    ASSERT_FALSE(object);
    EXPECT_EQ(object.rejection().rule, "difat-chain-cycle") << object.rejection().describe();
}

}  // namespace
}  // namespace kestrava::media

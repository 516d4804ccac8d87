// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The written compound file against the fifteen chapter objects' figures.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/guid.h"
#include "base/testing/stored_values.h"
#include "media/compound_file.h"
#include "media/object_streams.h"
#include "media/sound_object.h"
#include "media_test_support.h"

namespace kestrava::media {
namespace {

using test::fileTime;
using test::sectorAt;
using test::u32At;

struct StoredObject {
    const char* window;
    std::uint32_t fileBytes;
    std::uint32_t fatSectors;
    std::uint32_t dataSize;
    std::uint32_t heldInLastSector;  // bytes of the native stream in its last sector
    std::uint64_t firstTime;
    std::uint64_t secondTime;
};

// fileBytes follows from dataSize: the native stream of D + 72 bytes takes ceil((D + 72) / 512)
// sectors after the 10 + F fixed ones, plus the 512-byte header. For frmOptions3, 32072 bytes take
// 63 sectors with 328 in the last, and (1 + 11 + 63) * 512 = 38400.
const StoredObject kObjects[] = {
    {"frmOptions", 82432, 2, 75328, 136, fileTime(2005, 7, 15, 1, 18, 52, 65), fileTime(2005, 8, 1, 19, 41, 45, 35)},
    {"frmOptions1", 98304, 2, 91328, 264, fileTime(2005, 7, 15, 2, 54, 56, 31), fileTime(2005, 8, 1, 19, 41, 45, 68)},
    {"frmOptions2", 20480, 1, 13952, 200, fileTime(2005, 7, 15, 3, 5, 8, 18), fileTime(2005, 8, 1, 19, 41, 45, 84)},
    {"frmOptions3", 38400, 1, 32000, 328, fileTime(2005, 7, 15, 3, 7, 23, 85), fileTime(2005, 8, 1, 19, 41, 46, 1)},
    {"frmOptions4", 20992, 1, 14720, 456, fileTime(2005, 7, 15, 3, 9, 57, 31), fileTime(2005, 8, 1, 19, 41, 46, 17)},
    {"frmOptions5", 151040, 3, 143552, 264, fileTime(2005, 7, 15, 3, 16, 27, 55), fileTime(2005, 8, 1, 19, 41, 46, 50)},
    {"frmOptions6", 30208, 1, 23488, 8, fileTime(2005, 7, 15, 3, 24, 6, 46), fileTime(2005, 8, 1, 19, 41, 46, 72)},
    {"frmOptions7", 44032, 1, 37312, 8, fileTime(2005, 7, 15, 4, 33, 33, 82), fileTime(2005, 8, 1, 19, 41, 46, 88)},
    {"frmOptions8", 72192, 2, 64960, 8, fileTime(2005, 7, 15, 4, 36, 51, 94), fileTime(2005, 8, 1, 19, 41, 47, 5)},
    {"frmOptions9", 38912, 1, 32256, 72, fileTime(2005, 7, 15, 4, 39, 55, 83), fileTime(2005, 8, 1, 19, 41, 47, 21)},
    {"frmOptions10", 19456, 1, 13184, 456, fileTime(2005, 7, 15, 4, 41, 22, 17), fileTime(2005, 8, 1, 19, 41, 47, 32)},
    {"frmOptions11", 20480, 1, 14080, 328, fileTime(2005, 7, 15, 4, 43, 7, 74), fileTime(2005, 8, 1, 19, 41, 47, 60)},
    {"frmOptions12 OLE2", 19456, 1, 13120, 392, fileTime(2005, 7, 15, 4, 44, 57, 53), fileTime(2005, 8, 1, 19, 41, 47, 82)},
    {"frmOptions12 OLE1", 19456, 1, 13120, 392, fileTime(2005, 7, 15, 4, 44, 57, 53), fileTime(2005, 8, 1, 19, 41, 47, 82)},
    {"frmOptions13", 46080, 1, 39744, 392, fileTime(2005, 7, 15, 4, 46, 34, 86), fileTime(2005, 8, 1, 19, 41, 47, 98)},
};

class StoredObjectLayout : public ::testing::TestWithParam<StoredObject> {};

TEST_P(StoredObjectLayout, WritesTheTabledFileAndReadsTheRecordingBack) {
    const StoredObject& o = GetParam();
    const auto audio = test::audioBytes(o.dataSize, static_cast<std::uint8_t>(o.fileBytes));
    const auto riff = writeRecording(audio);
    const auto file = writeSoundObject(riff, o.secondTime);
    const Bytes f = file;

    ASSERT_EQ(file.size(), o.fileBytes);
    // Header offset 44 holds the number of FAT sectors.
    EXPECT_EQ(u32At(f, 44), o.fatSectors);

    // DIFAT array: 0, then 11 and 12 as the FAT grows; every other entry free.
    const std::uint32_t fatAt[] = {0, 11, 12};
    // The header's DIFAT array is 109 four-byte entries from offset 76.
    for (std::uint32_t i = 0; i < 109; ++i)
        EXPECT_EQ(u32At(f, 76 + 4 * i), i < o.fatSectors ? fatAt[i] : kFreeSector) << "DIFAT entry " << i;

    // FAT: the table's own sectors, the directory 1 -> 10, the mini FAT, the mini
    // stream 3..9, and the native stream in consecutive sectors from 10 + F.
    auto fat = [&](std::uint32_t n) { return u32At(f, sectorAt(fatAt[n / 128]) + 4 * (n % 128)); };
    const std::uint32_t nativeStart = 10 + o.fatSectors;
    // Sector numbers start after the header, so the last is the file's 512-byte units minus the
    // header minus one: 38400 / 512 - 2 = 73.
    const std::uint32_t lastSector = o.fileBytes / 512 - 2;
    for (std::uint32_t i = 0; i < o.fatSectors; ++i) EXPECT_EQ(fat(fatAt[i]), kFatSectorMark);
    EXPECT_EQ(fat(1), 10u);
    EXPECT_EQ(fat(10), kEndOfChain);
    EXPECT_EQ(fat(2), kEndOfChain);
    for (std::uint32_t s = 3; s < 9; ++s) EXPECT_EQ(fat(s), s + 1);
    EXPECT_EQ(fat(9), kEndOfChain);
    for (std::uint32_t s = nativeStart; s < lastSector; ++s) ASSERT_EQ(fat(s), s + 1) << "sector " << s;
    EXPECT_EQ(fat(lastSector), kEndOfChain);
    // Every entry after the native stream, up to the FAT's capacity of 128 * F, is free.
    for (std::uint32_t s = lastSector + 1; s < 128 * o.fatSectors; ++s) ASSERT_EQ(fat(s), kFreeSector) << s;

    // Directory entry 4, the native stream: first sector and size S = D + 72.
    const std::size_t nativeEntry = sectorAt(10) + 0;
    EXPECT_EQ(u32At(f, nativeEntry + 116), nativeStart);
    EXPECT_EQ(u32At(f, nativeEntry + 120), o.dataSize + 72);
    // N is the RIFF file's length, D + 68, and the four bytes that store it make up the rest of S.
    EXPECT_EQ(u32At(f, sectorAt(nativeStart)), o.dataSize + 68);  // native data size N

    // The last sector holds the stream's tail, then zeros.
    const Bytes last = f.subspan(sectorAt(lastSector), 512);
    // The stream ends with the audio, so the last sector's first heldInLastSector bytes are the
    // audio's tail.
    EXPECT_TRUE(std::equal(audio.end() - (o.heldInLastSector), audio.end(), last.begin()));
    EXPECT_TRUE(std::all_of(last.begin() + o.heldInLastSector, last.end(), [](auto b) { return b == 0; }));

    auto object = openSoundObject(file);
    ASSERT_TRUE(object) << object.rejection().describe();
    EXPECT_EQ(object->modificationTime, o.secondTime);
    const Recording& r = object->recording;
    EXPECT_TRUE(std::equal(r.riff.begin(), r.riff.end(), riff.begin(), riff.end()));
    EXPECT_TRUE(std::equal(r.data.begin(), r.data.end(), audio.begin(), audio.end()));
    // At 1000 bytes per second D bytes play for D ms, and 512 samples per 64-byte block give 8
    // samples per byte.
    EXPECT_EQ(r.playingTimeMs(), o.dataSize);
    EXPECT_EQ(r.sampleCount, 8 * o.dataSize);
    EXPECT_TRUE(r.playable());

    // The object data puts a 24-byte header before the file: its own size 24, the file size at 2,
    // the two file times at 6 and 14, and a zero u16 at 22.
    const auto data = writeObjectData(file, o.firstTime, o.secondTime);
    ASSERT_EQ(data.size(), 24u + o.fileBytes);
    EXPECT_EQ(storedU16(data, 0), 24);
    EXPECT_EQ(u32At(data, 2), o.fileBytes);
    EXPECT_EQ(storedU64(data, 6), o.firstTime);
    EXPECT_EQ(storedU64(data, 14), o.secondTime);
    EXPECT_EQ(storedU16(data, 22), 0);
    EXPECT_TRUE(std::equal(file.begin(), file.end(), data.begin() + 24));
}

// Test names are the window with spaces turned into underscores, because a parameter's name may
// hold only letters, digits and underscores; "frmOptions12 OLE2" becomes frmOptions12_OLE2.
INSTANTIATE_TEST_SUITE_P(ChapterObjects, StoredObjectLayout, ::testing::ValuesIn(kObjects),
                         [](const auto& info) {
                             std::string name = info.param.window;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

// File times count 100 ns ticks and the last argument is hundredths of a second, so each tabled
// time is a whole number of ticks.
TEST(SoundObjectLayout, FileTimesOfTheTableAreWholeTicks) {
    // 2005-08-01 19:41:45.35 UTC, worked out independently from the 1601 epoch.
    EXPECT_EQ(fileTime(2005, 8, 1, 19, 41, 45, 35), 127673989053500000ULL);
    for (const auto& o : kObjects) EXPECT_LT(o.firstTime, o.secondTime) << o.window;
}

// Everything that does not depend on the recording: header, mini FAT, directory
// and the three small streams in the mini stream.
TEST(SoundObjectLayout, ConstantPartsAreTheStoredOnes) {
    // The figures of frmOptions13: 39744 bytes of audio and its second time.
    const std::uint64_t time = fileTime(2005, 8, 1, 19, 41, 47, 98);
    const auto file = writeSoundObject(writeRecording(test::audioBytes(39744)), time);
    const Bytes f = file;

    const std::uint8_t header[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    EXPECT_TRUE(std::equal(std::begin(header), std::end(header), f.begin()));
    // The 16 bytes after the signature, the header's class identifier, are zero.
    EXPECT_TRUE(std::all_of(f.begin() + 8, f.begin() + 24, [](auto b) { return b == 0; }));
    // Header fields by offset, as the compound file format defines them: minor version, major
    // version 3, byte order mark, sector shift 9 (512 bytes), mini sector shift 6 (64 bytes),
    // reserved zeros, directory sector count 0, first directory sector 1, transaction 0, mini
    // stream cutoff 4096, first mini FAT sector 2 and its count 1, then no DIFAT sector and a
    // count of 0.
    struct Field {
        std::size_t at;
        std::uint32_t value;
        int width;
    } fields[] = {{24, 0x3E, 2}, {26, 3, 2}, {28, 0xFFFE, 2}, {30, 9, 2}, {32, 6, 2}, {34, 0, 2}, {36, 0, 4},
                  {40, 0, 4},    {48, 1, 4}, {52, 0, 4},      {56, 4096, 4}, {60, 2, 4}, {64, 1, 4},
                  {68, kEndOfChain, 4},      {72, 0, 4}};
    // The width picks a 2-byte or a 4-byte read.
    for (const auto& field : fields)
        EXPECT_EQ(field.width == 2 ? *storedU16(f, field.at) : u32At(f, field.at), field.value) << "offset " << field.at;

    // Mini FAT: 0 | 1, 2 | 3 .. 53, each ending its chain; the rest free.
    for (std::uint32_t m = 0; m < 128; ++m) {
        // Mini sectors are 64 bytes: \1Ole (20 bytes) takes 0, \1CompObj (76) takes 1 and 2, and
        // \2OlePres000 (3248) takes the 51 from 3 to 53.
        std::uint32_t expected = kFreeSector;
        if (m == 0 || m == 2 || m == 53) expected = kEndOfChain;
        else if (m < 53) expected = m + 1;
        ASSERT_EQ(u32At(f, sectorAt(2) + 4 * m), expected) << "mini FAT entry " << m;
    }

    // Name lengths count bytes including the terminator, so "Root Entry" gives (10 + 1) * 2 = 22.
    // Type 5 is the root and 2 a stream; colour 0 is red and 1 black. The root's child 2 has 1 on
    // its left and 3 on its right, and 3 has 4 on its right. The root's size 3456 covers the 54
    // mini sectors in use. The native stream is 39816 bytes, past the cutoff, so it starts at
    // regular sector 11. Entries 5 to 7 are empty and fill out sector 10.
    struct Entry {
        std::u16string_view name;
        std::uint16_t nameLength;
        std::uint8_t type, colour;
        std::uint32_t left, right, child, start, size;
    } entries[] = {
        {u"Root Entry", 22, 5, 0, kNoEntry, kNoEntry, 2, 3, 3456},
        {kOleStreamName, 10, 2, 1, kNoEntry, kNoEntry, kNoEntry, 0, 20},
        {kCompObjStreamName, 18, 2, 1, 1, 3, kNoEntry, 1, 76},
        {kPresentationStreamName, 24, 2, 1, kNoEntry, 4, kNoEntry, 3, 3248},
        {kNativeStreamName, 26, 2, 0, kNoEntry, kNoEntry, kNoEntry, 11, 39744 + 72},
        {u"", 0, 0, 0, kNoEntry, kNoEntry, kNoEntry, 0, 0},
        {u"", 0, 0, 0, kNoEntry, kNoEntry, kNoEntry, 0, 0},
        {u"", 0, 0, 0, kNoEntry, kNoEntry, kNoEntry, 0, 0},
    };
    for (std::size_t i = 0; i < 8; ++i) {
        const Entry& e = entries[i];
        // Entries 0 to 3 fill sector 1 and entries 4 to 7 fill sector 10, 128 bytes each.
        const Bytes raw = f.subspan(sectorAt(i < 4 ? 1 : 10) + 128 * (i % 4), 128);
        // The name field is 32 UTF-16 units, zero after the name.
        for (std::size_t c = 0; c < 32; ++c)
            ASSERT_EQ(*storedU16(raw, 2 * c), c < e.name.size() ? e.name[c] : 0) << "entry " << i << " char " << c;
        EXPECT_EQ(storedU16(raw, 64), e.nameLength) << i;
        EXPECT_EQ(raw[66], e.type) << i;
        EXPECT_EQ(raw[67], e.colour) << i;
        EXPECT_EQ(u32At(raw, 68), e.left) << i;
        EXPECT_EQ(u32At(raw, 72), e.right) << i;
        EXPECT_EQ(u32At(raw, 76), e.child) << i;
        EXPECT_EQ(u32At(raw, 116), e.start) << i;
        EXPECT_EQ(storedU64(raw, 120), e.size) << i;
        // Class identifier, state bits and both times are zero except on the root.
        const Bytes classId = raw.subspan(80, 16);
        // Only the root has a class identifier at 80, a creation time of 0 at 100 and the
        // modification time at 108.
        if (i == 0) {
            EXPECT_EQ(Guid::fromStored(classId)->toString(), "{0003000D-0000-0000-C000-000000000046}");
            EXPECT_EQ(storedU64(raw, 100), 0u);
            EXPECT_EQ(storedU64(raw, 108), time);
        } else {
            EXPECT_TRUE(std::all_of(raw.begin() + 80, raw.begin() + 116, [](auto b) { return b == 0; })) << i;
        }
    }

    // The mini stream: \1Ole, \1CompObj and \2OlePres000 at mini sectors 0, 1 and 3, zeros between and behind.
    const Bytes mini = f.subspan(sectorAt(3), 7 * 512);
    std::vector<std::uint8_t> expected(7 * 512, 0);
    std::copy(oleStream().begin(), oleStream().end(), expected.begin());
    std::copy(compObjStream().begin(), compObjStream().end(), expected.begin() + 64);
    std::copy(presentationStream().begin(), presentationStream().end(), expected.begin() + 192);
    EXPECT_TRUE(std::equal(mini.begin(), mini.end(), expected.begin()));

    // Only the first four bytes are non-zero; the array's other 16 are zero-initialised.
    const std::uint8_t ole[20] = {0x01, 0x00, 0x00, 0x02};
    EXPECT_TRUE(std::equal(std::begin(ole), std::end(ole), oleStream().begin(), oleStream().end()));
    ASSERT_EQ(compObjStream().size(), 76u);
    const Bytes compObj = compObjStream();
    EXPECT_EQ(u32At(compObj, 0), 0xFFFE0001u);
    EXPECT_EQ(u32At(compObj, 4), 0x0A03u);
    EXPECT_EQ(u32At(compObj, 8), 0xFFFFFFFFu);
    // Each string is a u32 length that counts the terminator, then the characters: 11 for "Wave
    // Sound" and 9 for "SoundRec".
    EXPECT_EQ(asChars(compObj.subspan(28, 15)), std::string_view("\x0B\0\0\0Wave Sound\0", 15));
    EXPECT_EQ(u32At(compObj, 43), 0u);
    EXPECT_EQ(asChars(compObj.subspan(47, 13)), std::string_view("\x09\0\0\0SoundRec\0", 13));
    EXPECT_EQ(u32At(compObj, 60), 0x71B239F4u);
    EXPECT_TRUE(std::all_of(compObj.begin() + 64, compObj.end(), [](auto b) { return b == 0; }));
}

TEST(SoundObjectLayout, OpenGivesIdentityAndPicture) {
    const auto file = writeSoundObject(writeRecording(test::audioBytes(13120)), 1);
    auto object = openSoundObject(file);
    ASSERT_TRUE(object) << object.rejection().describe();
    EXPECT_EQ(object->identity.classId, "{0003000D-0000-0000-C000-000000000046}");
    EXPECT_EQ(object->identity.userType, "Wave Sound");
    EXPECT_EQ(object->identity.programId, "SoundRec");
    const PresentationPicture& p = object->picture;
    EXPECT_EQ(p.clipboardFormat, 3u);
    EXPECT_EQ(p.aspect, 1u);
    EXPECT_EQ(p.width, 846u);
    EXPECT_EQ(p.height, 846u);
    ASSERT_EQ(p.metafile.size(), 3190u);
    // The metafile starts 40 bytes into the presentation stream: 40 + 3190 = 3230 of its 3248
    // bytes.
    EXPECT_TRUE(std::equal(p.metafile.begin(), p.metafile.end(), presentationStream().begin() + 40));

    // The object stays valid when moved: its views follow their owner.
    SoundObject moved = std::move(*object);
    EXPECT_EQ(moved.recording.playingTimeMs(), 13120u);
    // Moving a std::vector keeps its buffer, so the moved object's metafile view still points 40
    // bytes into its own presentation data.
    EXPECT_EQ(moved.picture.metafile.data(), moved.presentationData.data() + 40);
}

// Below the 4096-byte cutoff the native stream has to lie in the mini stream.
TEST(SoundObjectLayout, ShortRecordingGoesIntoTheMiniStream) {
    // With its 72 bytes of wrapping, the largest of these, 4000, makes a 4072-byte native stream,
    // still under the cutoff.
    for (std::size_t d : {0, 64, 640, 4000}) {
        const auto audio = test::audioBytes(d);
        const auto file = writeSoundObject(writeRecording(audio), 7);
        auto object = openSoundObject(file);
        ASSERT_TRUE(object) << d << ": " << object.rejection().describe();
        EXPECT_EQ(object->recording.data.size(), d);
        EXPECT_TRUE(std::equal(audio.begin(), audio.end(), object->recording.data.begin()));
        EXPECT_EQ(object->recording.playingTimeMs(), d);
    }
    // At the cutoff it moves to regular sectors, with the stored sector map.
    const auto file = writeSoundObject(writeRecording(test::audioBytes(4024)), 7);
    EXPECT_EQ(u32At(file, sectorAt(10) + 116), 11u);
    EXPECT_TRUE(openSoundObject(file));
}

// Past 109 FAT sectors the header's DIFAT array is full and a DIFAT sector follows the FAT.
TEST(SoundObjectLayout, VeryLongRecordingListsFatSectorsInADifatSector) {
    // The 7,680,072-byte native stream takes 15001 sectors. Adding the fixed sectors, the FAT
    // itself and one DIFAT sector gives 15131 sectors. That needs 119 FAT sectors of 128 entries,
    // 10 more than the header lists.
    const auto audio = test::audioBytes(7'680'000);
    const auto file = writeSoundObject(writeRecording(audio), 5);
    EXPECT_EQ(u32At(file, 44), 119u);
    EXPECT_EQ(u32At(file, 72), 1u);
    // The FAT sectors are 0 and 11 to 128, so the first DIFAT sector, at offset 68, lands at 129,
    // and offset 72 counts one DIFAT sector.
    EXPECT_EQ(u32At(file, 68), 10u + 119u);
    auto object = openSoundObject(file);
    ASSERT_TRUE(object) << object.rejection().describe();
    EXPECT_TRUE(std::equal(audio.begin(), audio.end(), object->recording.data.begin(), object->recording.data.end()));
}

// The largest recording the stored layout holds fills the header's 109 FAT
// sectors; one block more needs a DIFAT sector.
TEST(SoundObjectLayout, LargestStoredRecordingNeedsNoDifatSector) {
    // One 64-byte block more of audio needs a 110th FAT sector, and because the header's array is
    // full, a DIFAT sector as well.
    const struct {
        std::size_t dataSize;
        std::uint32_t fatSectors, difatSectors;
    } cases[] = {
        {kMaxRecordingDataSize, 109, 0},
        {kMaxRecordingDataSize + 64, 110, 1},
    };
    for (const auto& c : cases) {
        const auto file = writeSoundObject(writeRecording(test::audioBytes(c.dataSize)), 5);
        EXPECT_EQ(u32At(file, 44), c.fatSectors) << c.dataSize;
        EXPECT_EQ(u32At(file, 72), c.difatSectors) << c.dataSize;
    }
}

}  // namespace
}  // namespace kestrava::media

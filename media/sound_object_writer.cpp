// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writing an embedded sound object in the stored layout:
//   sector 0            first FAT sector
//   sector 1            directory entries 0 to 3
//   sector 2            the mini FAT
//   sectors 3 to 9      the mini stream (\1Ole, \1CompObj, \2OlePres000)
//   sector 10           directory entries 4 to 7
//   sectors 11 to 9+F   further FAT sectors
//   sectors 10+F ...    the native stream
// (past 109 FAT sectors, DIFAT sectors come between the FAT and the native stream).
// A native stream below the 4096-byte cutoff has to live in the mini stream;
// it then follows the presentation stream there and the mini stream grows.

#include <algorithm>
#include <cstring>

#include "base/object_header.h"
#include "media/compound_file_layout.h"
#include "media/object_streams.h"
#include "media/sound_object.h"

namespace kestrava::media {

namespace {

// Version 3: 512-byte sectors.
constexpr std::size_t kSector = std::size_t{1} << kSectorShiftV3;
// The mini stream's allocation unit, in which \1Ole, \1CompObj, \2OlePres000 and a small native
// stream are placed.
constexpr std::size_t kMiniSector = std::size_t{1} << kMiniSectorShift;
// 128 four-byte entries per 512-byte sector; the FAT, the mini FAT and each DIFAT sector all use
// this count.
constexpr std::size_t kEntriesPerSector = kSector / 4;
// Four entries per sector, so entries 0 to 3 land in the first directory sector and 4 to 7 in the
// second.
constexpr std::size_t kDirectoryEntriesPerSector = kSector / kDirectoryEntryBytes;

// Rounds up, and zero bytes need zero units; the 3248-byte presentation stream takes 51 mini
// sectors.
std::size_t sectorsFor(std::size_t bytes, std::size_t unit) { return (bytes + unit - 1) / unit; }

// Sector n lives at byte 512 x (n + 1) because the header fills the first 512 bytes. Everything
// starts zeroed, so padding and unset fields stay zero.
class Image {
public:
    explicit Image(std::size_t sectors) : bytes_(kSector * (1 + sectors), 0) {}
    std::uint8_t* sector(std::uint32_t n) { return bytes_.data() + kSector * (std::size_t{n} + 1); }
    std::uint8_t* header() { return bytes_.data(); }
    // Moves the buffer out; the Image is empty afterwards.
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

// One directory entry's fields. The class id and modification time are not here; the root's are
// stored separately after writeEntry.
struct EntrySpec {
    std::u16string_view name;
    std::uint8_t type;
    std::uint8_t colour;  // 0 red, 1 black
    std::uint32_t left, right, child;
    std::uint32_t start;
    std::uint32_t size;
};

// The name length counts bytes including a terminating zero, which the zeroed image already holds:
// "Root Entry" gives 2 x 11 = 22. An empty name, as in the unused entries, gives length 0.
void writeEntry(std::uint8_t* at, const EntrySpec& e) {
    using namespace entryField;
    for (std::size_t i = 0; i < e.name.size(); ++i)
        storeU16(at + kName + 2 * i, static_cast<std::uint16_t>(e.name[i]));
    storeU16(at + kNameLength, e.name.empty() ? 0 : static_cast<std::uint16_t>(2 * (e.name.size() + 1)));
    at[kType] = e.type;
    at[kColour] = e.colour;
    storeU32(at + kLeft, e.left);
    storeU32(at + kRight, e.right);
    storeU32(at + kChild, e.child);
    storeU32(at + kStartSector, e.start);
    storeU32(at + kSize, e.size);
}

// Links `count` consecutive units from `first` into one chain in `table`.
void chainRun(std::vector<std::uint32_t>& table, std::uint32_t first, std::size_t count) {
    // For first 3 and count 4 this sets entries 3, 4 and 5 to 4, 5 and 6, and entry 6 to end of
    // chain; count 0 writes nothing.
    for (std::size_t i = 0; i < count; ++i)
        table[first + i] = (i + 1 == count) ? kEndOfChain : static_cast<std::uint32_t>(first + i + 1);
}

// Table entry k x 128 + i goes to slot i of sectors[k], so the table must hold at least 128
// entries per listed sector.
void writeTable(Image& image, const std::vector<std::uint32_t>& table, const std::vector<std::uint32_t>& sectors) {
    for (std::size_t k = 0; k < sectors.size(); ++k)
        for (std::size_t i = 0; i < kEntriesPerSector; ++i) storeU32(image.sector(sectors[k]) + 4 * i, table[k * kEntriesPerSector + i]);
}

}  // namespace

std::vector<std::uint8_t> writeSoundObject(Bytes recordingRiff, std::uint64_t modificationTime) {
    const auto& ole = oleStream();
    const auto& compObj = compObjStream();
    const auto& presentation = presentationStream();

    // The native stream is a 4-byte size followed by the RIFF file, so it is 4 bytes longer than
    // the recording.
    const auto nativeSize = static_cast<std::uint32_t>(recordingRiff.size() + 4);
    // Below the cutoff the native stream joins the mini stream and gets no regular sectors.
    const bool nativeIsSmall = nativeSize < kMiniStreamCutoff;

    // Mini sectors: \1Ole at 0, \1CompObj from 1, \2OlePres000 from 3 (and a small native stream behind).
    const std::uint32_t oleMini = 0;
    const auto compObjMini = static_cast<std::uint32_t>(oleMini + sectorsFor(ole.size(), kMiniSector));
    const auto presentationMini = static_cast<std::uint32_t>(compObjMini + sectorsFor(compObj.size(), kMiniSector));
    // Each stream begins on a mini-sector boundary. With a 3248-byte presentation the native
    // stream's mini start is 54. Without a small native stream, the mini stream is 54 x 64 = 3456
    // bytes in 7 sectors, 3 to 9.
    const auto nativeMini = static_cast<std::uint32_t>(presentationMini + sectorsFor(presentation.size(), kMiniSector));
    const std::size_t miniSectors = nativeMini + (nativeIsSmall ? sectorsFor(nativeSize, kMiniSector) : 0);
    const std::size_t miniStreamSize = miniSectors * kMiniSector;

    constexpr std::uint32_t fatSector0 = 0, directorySector0 = 1, miniFatSector = 2, miniStreamSector = 3;
    const std::size_t miniStreamSectors = sectorsFor(miniStreamSize, kSector);
    // The second directory sector follows the mini stream: sector 10 when the mini stream has 7
    // sectors. A small native stream lengthens the mini stream and moves this sector later.
    const auto directorySector1 = static_cast<std::uint32_t>(miniStreamSector + miniStreamSectors);
    const std::size_t nativeSectors = nativeIsSmall ? 0 : sectorsFor(nativeSize, kSector);

    // Beyond 109 FAT sectors (recordings of about 7 MB) the header cannot list
    // them all; DIFAT sectors then follow the FAT sectors.
    std::size_t fatCount = 1, difatCount = 0;
    // Finds the smallest FAT sector count whose 128 x fatCount entries cover every sector: those
    // up to the second directory sector, the extra FAT sectors, the DIFAT sectors (127 FAT numbers
    // each, the last slot linking the next) and the native stream. With 11 leading sectors and a
    // 10-sector native stream, 21 sectors fit one FAT sector.
    for (;;) {
        difatCount = fatCount > kHeaderDifatEntries ? sectorsFor(fatCount - kHeaderDifatEntries, kEntriesPerSector - 1) : 0;
        if (directorySector1 + 1 + (fatCount - 1) + difatCount + nativeSectors <= kEntriesPerSector * fatCount) break;
        ++fatCount;
    }
    const std::size_t totalSectors = directorySector1 + 1 + (fatCount - 1) + difatCount + nativeSectors;
    // Extra FAT sectors sit right after the second directory sector, then the DIFAT sectors, then
    // the native stream's contiguous run.
    const auto firstDifatSector = static_cast<std::uint32_t>(directorySector1 + fatCount);
    const auto nativeSector = static_cast<std::uint32_t>(firstDifatSector + difatCount);

    Image image(totalSectors);

    // FAT.
    std::vector<std::uint32_t> fatSectors = {fatSector0};
    for (std::size_t k = 1; k < fatCount; ++k) fatSectors.push_back(static_cast<std::uint32_t>(directorySector1 + k));
    std::vector<std::uint32_t> fat(kEntriesPerSector * fatCount, kFreeSector);
    // Every FAT and DIFAT sector is marked as such in the FAT itself; entries for sectors past the
    // file stay free.
    for (std::uint32_t s : fatSectors) fat[s] = kFatSectorMark;
    for (std::size_t k = 0; k < difatCount; ++k) fat[firstDifatSector + k] = kDifatSectorMark;
    // The directory chain runs from sector 1 to the second directory sector, so it is not
    // contiguous.
    fat[directorySector0] = directorySector1;
    fat[directorySector1] = kEndOfChain;
    fat[miniFatSector] = kEndOfChain;
    chainRun(fat, miniStreamSector, miniStreamSectors);
    if (nativeSectors) chainRun(fat, nativeSector, nativeSectors);
    writeTable(image, fat, fatSectors);

    // Mini FAT (one sector covers 128 mini sectors, enough for every small layout).
    std::vector<std::uint32_t> miniFat(kEntriesPerSector, kFreeSector);
    // \1Ole takes one mini sector, \1CompObj two and the presentation 51. A small native stream,
    // under 4096 bytes, adds at most 64, so 54 + 64 = 118 entries fit the single mini FAT sector.
    chainRun(miniFat, oleMini, compObjMini - oleMini);
    chainRun(miniFat, compObjMini, presentationMini - compObjMini);
    chainRun(miniFat, presentationMini, nativeMini - presentationMini);
    if (nativeIsSmall) chainRun(miniFat, nativeMini, miniSectors - nativeMini);
    writeTable(image, miniFat, {miniFatSector});

    // Mini stream contents, then the native stream.
    std::vector<std::uint8_t> native;
    // The size field holds the RIFF length, four less than nativeSize; the reader checks that the
    // stream holds that many bytes after the field.
    native.reserve(nativeSize);
    native.resize(4);
    storeU32(native.data(), static_cast<std::uint32_t>(recordingRiff.size()));
    native.insert(native.end(), recordingRiff.begin(), recordingRiff.end());

    // Sized to whole regular sectors so each can be copied in full; bytes past the last mini
    // sector stay zero.
    std::vector<std::uint8_t> mini(miniStreamSectors * kSector, 0);
    auto placeMini = [&](const std::vector<std::uint8_t>& stream, std::uint32_t at) {
        std::copy(stream.begin(), stream.end(), mini.begin() + at * kMiniSector);
    };
    placeMini(ole, oleMini);
    placeMini(compObj, compObjMini);
    placeMini(presentation, presentationMini);
    if (nativeIsSmall) placeMini(native, nativeMini);
    for (std::size_t k = 0; k < miniStreamSectors; ++k)
        std::memcpy(image.sector(static_cast<std::uint32_t>(miniStreamSector + k)), mini.data() + k * kSector, kSector);
    // The native stream's sectors are contiguous, so one copy fills them; the zeroed image pads
    // the last sector.
    if (!nativeIsSmall)
        std::memcpy(image.sector(nativeSector), native.data(), native.size());

    // Directory: entry 2 tops the sibling tree of the four streams.
    const EntrySpec entries[8] = {
        {u"Root Entry", kEntryRoot, 0, kNoEntry, kNoEntry, 2, miniStreamSector, static_cast<std::uint32_t>(miniStreamSize)},
        {kOleStreamName, kEntryStream, 1, kNoEntry, kNoEntry, kNoEntry, oleMini, static_cast<std::uint32_t>(ole.size())},
        {kCompObjStreamName, kEntryStream, 1, 1, 3, kNoEntry, compObjMini, static_cast<std::uint32_t>(compObj.size())},
        {kPresentationStreamName, kEntryStream, 1, kNoEntry, 4, kNoEntry, presentationMini,
         static_cast<std::uint32_t>(presentation.size())},
        {kNativeStreamName, kEntryStream, 0, kNoEntry, kNoEntry, kNoEntry, nativeIsSmall ? nativeMini : nativeSector,
         nativeSize},
        {{}, kEntryUnused, 0, kNoEntry, kNoEntry, kNoEntry, 0, 0},
        {{}, kEntryUnused, 0, kNoEntry, kNoEntry, kNoEntry, 0, 0},
        {{}, kEntryUnused, 0, kNoEntry, kNoEntry, kNoEntry, 0, 0},
    };
    // The root's child is entry 2 (\1CompObj), with \1Ole as its left sibling and \2OlePres000 to
    // its right, whose right sibling is \1Ole10Native, the only red entry. Entries 0 to 3 go to
    // the first directory sector and 4 to 7 to the second, at 128-byte steps.
    for (std::size_t i = 0; i < std::size(entries); ++i)
        writeEntry(image.sector(i < kDirectoryEntriesPerSector ? directorySector0 : directorySector1) +
                       kDirectoryEntryBytes * (i % kDirectoryEntriesPerSector),
                   entries[i]);
    // writeEntry leaves the class id and time zero, so the root gets them here.
    std::uint8_t* root = image.sector(directorySector0);
    std::copy(kSoundClassId.begin(), kSoundClassId.end(), root + entryField::kClassId);
    storeU64(root + entryField::kModificationTime, modificationTime);

    // Header.
    using namespace headerField;
    // Some names exist both in headerField and in media, hence the qualified names below: the
    // field offset on the left, the value on the right.
    std::uint8_t* h = image.header();
    std::copy(kCompoundSignature.begin(), kCompoundSignature.end(), h + kSignature);
    storeU16(h + headerField::kMinorVersion, media::kMinorVersion);
    storeU16(h + kMajorVersion, 3);
    storeU16(h + kByteOrder, kByteOrderMark);
    storeU16(h + kSectorShift, kSectorShiftV3);
    storeU16(h + headerField::kMiniSectorShift, media::kMiniSectorShift);
    storeU32(h + kDirectorySectorCount, 0);  // version 3 files do not count them
    storeU32(h + kFatSectorCount, static_cast<std::uint32_t>(fatCount));
    storeU32(h + kFirstDirectorySector, directorySector0);
    storeU32(h + kTransactionSignature, 0);
    storeU32(h + headerField::kMiniStreamCutoff, media::kMiniStreamCutoff);
    storeU32(h + kFirstMiniFatSector, miniFatSector);
    storeU32(h + kMiniFatSectorCount, 1);
    // With no DIFAT sectors, the header's first DIFAT sector is end of chain and the count is
    // zero.
    storeU32(h + kFirstDifatSector, difatCount ? firstDifatSector : kEndOfChain);
    storeU32(h + kDifatSectorCount, static_cast<std::uint32_t>(difatCount));
    // The header holds the first 109 FAT sector numbers; its unused slots are free.
    for (std::size_t i = 0; i < kHeaderDifatEntries; ++i)
        storeU32(h + kDifat + 4 * i, i < fatSectors.size() ? fatSectors[i] : kFreeSector);
    // Numbering continues at 109. Each DIFAT sector lists the next 127 FAT sectors, then links to
    // the following DIFAT sector or ends the chain.
    std::size_t listed = kHeaderDifatEntries;
    for (std::size_t k = 0; k < difatCount; ++k) {
        std::uint8_t* d = image.sector(static_cast<std::uint32_t>(firstDifatSector + k));
        for (std::size_t i = 0; i + 1 < kEntriesPerSector; ++i, ++listed)
            storeU32(d + 4 * i, listed < fatSectors.size() ? fatSectors[listed] : kFreeSector);
        storeU32(d + 4 * (kEntriesPerSector - 1),
              k + 1 < difatCount ? static_cast<std::uint32_t>(firstDifatSector + k + 1) : kEndOfChain);
    }
    return image.take();
}

// The object header's first two bytes hold its own size. The remaining fields start after that
// size field and give the compound file's length and the two times. The compound file follows the
// header unchanged.
std::vector<std::uint8_t> writeObjectData(Bytes compoundFile, std::uint64_t firstTime, std::uint64_t secondTime) {
    using namespace object_header;
    std::vector<std::uint8_t> out(kSize + compoundFile.size(), 0);
    storeU16(out.data(), kSize);
    std::uint8_t* const fields = out.data() + kSizeField;
    storeU32(fields + kDataLength, static_cast<std::uint32_t>(compoundFile.size()));
    storeU64(fields + kFirstTime, firstTime);
    storeU64(fields + kSecondTime, secondTime);
    std::copy(compoundFile.begin(), compoundFile.end(), out.begin() + kSize);
    return out;
}

}  // namespace kestrava::media

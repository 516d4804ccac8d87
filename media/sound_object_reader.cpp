// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Opening an embedded sound object: the compound file, its four streams and
// the recording inside the native stream.

#include "base/cursor.h"
#include "base/text.h"
#include "media/compound_file.h"
#include "media/object_streams.h"
#include "media/rules.h"
#include "media/sound_object.h"

namespace kestrava::media {

namespace {

// Looks only among the root storage's children. A missing name is reported at the root entry's
// offset. A name that exists but is not a stream is reported at that entry's type byte. Otherwise
// readStream's result, or its rejection, is returned unchanged.
Result<std::vector<std::uint8_t>> readNamed(const CompoundFile& cf, std::u16string_view name) {
    const DirectoryEntry* entry = cf.findInRoot(name);
    if (!entry)
        return reject(rule::kMissingStream, cf.root().offset,
                      "the root storage has no stream \"" + printableName(name) + "\"");
    if (entry->type != kEntryStream)
        return reject(rule::kMissingStream, entry->offset + entryField::kType, "\"" + printableName(name) + "\" is not a stream");
    return cf.readStream(*entry);
}

}  // namespace

Result<SoundObject> openSoundObject(Bytes compoundFile) {
    KESTRAVA_TRY(const CompoundFile cf, CompoundFile::open(compoundFile));

    SoundObject object;
    object.file = compoundFile;
    object.modificationTime = cf.root().modificationTime;

    // The \1Ole stream's contents are not kept; it only has to exist as a stream and read without
    // a rejection.
    KESTRAVA_CHECK(readNamed(cf, kOleStreamName));
    KESTRAVA_TRY(const auto compObj, readNamed(cf, kCompObjStreamName));
    KESTRAVA_TRY(object.identity, parseCompObj(compObj));
    // Stored into the object before parsing, so the picture's metafile views this vector's buffer
    // rather than a temporary; moving the object carries that buffer along.
    KESTRAVA_TRY(object.presentationData, readNamed(cf, kPresentationStreamName));
    KESTRAVA_TRY(object.picture, parsePresentation(object.presentationData));
    KESTRAVA_TRY(object.nativeStream, readNamed(cf, kNativeStreamName));

    // The native data's size, then the data: the recording.
    Cursor in(object.nativeStream);
    const std::uint32_t nativeSize = in.u32(rule::kNativeTruncated);
    if (!in) return in.rejection("the native stream is shorter than its 4-byte size");
    // Taken before bytes() so the message counts only what follows the size field: a 1000-byte
    // stream claiming 1200 reports 996 held. A size below what is held is accepted and the tail is
    // ignored.
    const std::size_t held = in.left();
    const Bytes native = in.bytes(nativeSize, rule::kNativeSizePastStream, 0);
    if (!in)
        return in.rejection("the native data claims " + std::to_string(nativeSize) + " bytes, the stream holds " +
                            std::to_string(held));
    // Offsets in the recording's rejection count from the native data's first byte, not the
    // compound file's, hence the prefix added below.
    auto recording = parseRecording(native);
    if (!recording) {
        Rejection r = std::move(recording).rejection();
        r.detail = "in the recording (offsets from its first byte): " + r.detail;
        return r;
    }
    object.recording = *std::move(recording);
    return object;
}

}  // namespace kestrava::media

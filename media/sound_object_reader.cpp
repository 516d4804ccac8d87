// Opening an embedded sound object: the compound file, its four streams and
// the recording inside the native stream.

#include "media/compound_file.h"
#include "media/object_streams.h"
#include "media/sound_object.h"

namespace kestrava::media {

namespace {

std::string nameText(std::u16string_view name) {
    std::string s;
    for (char16_t c : name) s += c < 0x20 ? "\\" + std::to_string(static_cast<unsigned>(c)) : std::string(1, char(c));
    return s;
}

Result<std::vector<std::uint8_t>> readNamed(const CompoundFile& cf, std::u16string_view name) {
    const DirectoryEntry* entry = cf.findInRoot(name);
    if (!entry)
        return reject("missing-stream", cf.root().offset,
                      "the root storage has no stream \"" + nameText(name) + "\"");
    if (entry->type != kEntryStream)
        return reject("missing-stream", entry->offset + 66, "\"" + nameText(name) + "\" is not a stream");
    return cf.readStream(*entry);
}

}  // namespace

Result<SoundObject> openSoundObject(Bytes compoundFile) {
    auto cf = CompoundFile::open(compoundFile);
    if (!cf) return cf.rejection();

    SoundObject object;
    object.file = compoundFile;
    object.modificationTime = cf->root().modificationTime;

    auto ole = readNamed(*cf, kOleStreamName);
    if (!ole) return ole.rejection();

    auto compObj = readNamed(*cf, kCompObjStreamName);
    if (!compObj) return compObj.rejection();
    auto identity = parseCompObj(*compObj);
    if (!identity) return identity.rejection();
    object.identity = std::move(*identity);

    auto presentation = readNamed(*cf, kPresentationStreamName);
    if (!presentation) return presentation.rejection();
    object.presentationData = std::move(*presentation);
    auto picture = parsePresentation(object.presentationData);
    if (!picture) return picture.rejection();
    object.picture = *picture;

    auto native = readNamed(*cf, kNativeStreamName);
    if (!native) return native.rejection();
    object.nativeStream = std::move(*native);
    const Bytes stream = object.nativeStream;
    const auto nativeSize = readU32(stream, 0);
    if (!nativeSize) return reject("native-truncated", 0, "the native stream is shorter than its 4-byte size");
    if (*nativeSize > stream.size() - 4)
        return reject("native-size-past-stream", 0,
                      "the native data claims " + std::to_string(*nativeSize) + " bytes, the stream holds " +
                          std::to_string(stream.size() - 4));
    auto recording = parseRecording(stream.subspan(4, *nativeSize));
    if (!recording) {
        Rejection r = recording.rejection();
        r.detail = "in the recording (offsets from its first byte): " + r.detail;
        return r;
    }
    object.recording = std::move(*recording);
    return object;
}

}  // namespace kestrava::media

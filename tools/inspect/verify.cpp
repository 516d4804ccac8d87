// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/inspect/verify.h"

#include <algorithm>
#include <map>
#include <set>

#include "content/compiler/book_layout.h"
#include "content/compiler/filetime.h"
#include "content/compiler/stream_survey.h"
#include "forms/directory.h"
#include "forms/stream.h"
#include "forms/writer.h"
#include "media/compound_file.h"
#include "media/sound_object.h"

namespace kestrava::inspect {
namespace {

using content::kSoundObjects;
using content::kWindowLayouts;

// True for an empty span as well, so a stream that ends on a 4-byte boundary has no padding to
// check and passes.
bool allZero(Bytes bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
}

// One embedded object as found in a window, kept for the comparisons across windows.
struct FoundObject {
    // The window class name and the control name, matched against kSoundObjects entries and
    // compared across windows.
    std::string window;
    std::string control;
    Bytes objectData;  // the 24-byte header and the compound file
    std::vector<std::uint8_t> audio;  // the recording's compressed audio
};

// Holds the state of one verification: the image being checked, the report being filled, a
// nesting-code tally summed over all readable streams, and the sound objects recorded so far.
class Verifier {
public:
    // Keeps a reference to report, so the report must outlive the Verifier. verifyImage passes a
    // local that does.
    Verifier(Bytes image, VerifyReport& report) : image_(image), report_(report) {}

    void run() {
        // One directory entry per known window layout. The image must hold all of them before any
        // single entry is read.
        const auto count = static_cast<std::uint32_t>(kWindowLayouts.size());
        if (image_.size() < count * forms::kDirectoryEntrySize) {
            // Returns early: without room for the directory, no window, tally or object check
            // runs.
            fault("image", "the image of " + std::to_string(image_.size()) + " bytes cannot hold the directory");
            return;
        }
        std::set<std::string> windowGuids, interfaceGuids;
        // The GUID sets are shared across all windows, so uniqueness is checked across the whole
        // image rather than per window.
        for (std::uint32_t i = 0; i < count; ++i) window(i, windowGuids, interfaceGuids);
        // The tally is a total over every stream that read, so it can only be compared after all
        // windows are done.
        if (tally_ != content::kNestingCodeTally)
            fault("image", "nesting code runs over all streams: " + describe(tally_) + ", expected " +
                               describe(content::kNestingCodeTally));
        // Runs after every window, so every pair of recorded objects can be compared.
        crossObjects();
        // Each expected object that object() never recorded is a fault. Objects found where none
        // belong are reported in object() instead.
        for (const auto& expected : kSoundObjects) {
            const bool found = std::any_of(objects_.begin(), objects_.end(), [&](const FoundObject& o) {
                return o.window == expected.window && o.control == expected.control;
            });
            if (!found) fault(std::string(expected.window), "no sound object in " + std::string(expected.control));
        }
        // Counts only the objects object() got far enough to record. Objects it gave up on earlier
        // are not counted.
        report_.soundObjects = objects_.size();
    }

private:
    void fault(const std::string& where, std::string what) { report_.faults.push_back(where + ": " + std::move(what)); }
    void note(const std::string& where, std::string what) { report_.notes.push_back(where + ": " + std::move(what)); }

    // Renders a tally for the fault message, with each count followed by the code bytes it counts.
    static std::string describe(const content::NestingCodeTally& t) {
        return std::to_string(t.firstChild) + " x 01, " + std::to_string(t.nextSibling) + " x 03, " +
               std::to_string(t.closeThenSibling) + " x 02 03, " + std::to_string(t.closeThenEnd) + " x 02 04, " +
               std::to_string(t.threeClosesThenSibling) + " x 02 02 02 03, " +
               std::to_string(t.threeClosesThenEnd) + " x 02 02 02 04, " + std::to_string(t.other) + " other";
    }

    // Checks directory entry i against its layout, then the stream's padding, header, shape, tab
    // indices and objects. A failure to read the entry, locate the stream or parse it ends the
    // checks for this window.
    void window(std::uint32_t i, std::set<std::string>& windowGuids, std::set<std::string>& interfaceGuids) {
        const auto& layout = kWindowLayouts[i];
        const std::string name(layout.className);
        auto entry = forms::readDirectoryEntry(image_, forms::kImageDirectoryOffset, i);
        if (!entry) {
            fault(name, "directory entry: " + entry.rejection().describe());
            return;
        }
        if (!forms::reservedFieldsZero(image_, forms::kImageDirectoryOffset, i)) fault(name, "reserved fields of the directory entry are not zero");
        if (entry->classIndex != i) fault(name, "class index field " + std::to_string(entry->classIndex));
        // A field offset must equal where that field sits in its own entry: 0x4C for entry 0, 0x9C
        // for entry 1.
        if (entry->fieldOffset != 0x4C + 0x50 * i)
            fault(name, "field offset " + std::to_string(entry->fieldOffset) + " is not its own offset");
        if (entry->classSize != layout.classSize) fault(name, "class size value " + std::to_string(entry->classSize));
        if (entry->streamLocation % 4 != 0) fault(name, "stream does not start on a 4-byte boundary");
        if (entry->streamLocation < kWindowLayouts.size() * forms::kDirectoryEntrySize)
            fault(name, "stream overlaps the directory");
        if (entry->windowGuid == forms::Guid{}) fault(name, "window GUID is zero");
        // insert returns false in .second when an earlier window already stored the same GUID
        // text.
        if (!windowGuids.insert(entry->windowGuid.toString()).second) fault(name, "window GUID is not unique");

        auto bytes = forms::locateStream(image_, forms::kImageDirectoryOffset, i);
        if (!bytes) {
            fault(name, bytes.rejection().describe());
            return;
        }
        // Widened to size_t before adding, so location plus size cannot wrap at the field's own
        // width.
        const std::size_t end = std::size_t{entry->streamLocation} + entry->streamSize;
        // Rounds the end up to a multiple of 4, clipped to the image size. For example, an end of
        // 1001 gives a padEnd of 1004, and an end already on a boundary gives an empty span.
        const std::size_t padEnd = std::min(image_.size(), (end + 3) / 4 * 4);
        if (!allZero(image_.subspan(end, padEnd - end))) fault(name, "padding after the stream is not zero");

        auto stream = forms::readStream(*bytes);
        if (!stream) {
            fault(name, "stream rejected: " + stream.rejection().describe());
            return;
        }
        // Counted only once the stream parses, so report.streams equals the number of readable
        // streams.
        ++report_.streams;
        const auto& header = stream->header;
        if (!(header.windowGuid == entry->windowGuid)) fault(name, "stream header GUID differs from the directory's");
        if (!(header.windowTypeGuid == forms::kWindowTypeGuidStored))
            fault(name, "window type GUID " + header.windowTypeGuid.toString());
        if (header.interfaceGuid == forms::Guid{}) fault(name, "interface GUID is zero");
        if (!interfaceGuids.insert(header.interfaceGuid.toString()).second) fault(name, "interface GUID is not unique");
        if (stream->root.name != layout.className)
            fault(name, "directory entry " + std::to_string(i) + " holds window " + std::string(stream->root.name));
        if (header.highestControlId != layout.highestControlId)
            fault(name, "highest control id " + std::to_string(header.highestControlId) + ", expected " +
                            std::to_string(layout.highestControlId));
        if (stream->recordCount() != layout.records)
            fault(name, std::to_string(stream->recordCount()) + " records, expected " + std::to_string(layout.records));
        if (stream->deepestNesting() != layout.deepestNesting)
            fault(name, "deepest nesting " + std::to_string(stream->deepestNesting()) + ", expected " +
                            std::to_string(layout.deepestNesting));
        // Adds this stream's nesting codes, taken from its raw bytes and its parsed records, to
        // the image-wide tally.
        content::tallyNestingCodes(*bytes, *stream, tally_);

        const auto tree = forms::decodeTree(*stream);
        // Empty text and picture values stand for missing content. While any are present the
        // stream cannot have its layout size, so the size check becomes a note instead of a fault.
        const std::size_t placeholders = countPlaceholders(name, tree.root);
        if (placeholders > 0) {
            note(name, "stream size not checked: " + std::to_string(placeholders) +
                           " value(s) are empty placeholders for missing content");
        } else if (bytes->size() != layout.streamSize) {
            fault(name, "stream of " + std::to_string(bytes->size()) + " bytes, expected " +
                            std::to_string(layout.streamSize));
        }
        tabIndices(name, tree.root);
        objects(name, *bytes, tree.root);
    }

    // Counts empty TextBox values under opcode 0x0B and empty pictures over the node and all its
    // descendants, noting each one by control name.
    std::size_t countPlaceholders(const std::string& window, const forms::Node& node) {
        std::size_t n = 0;
        for (const auto& p : node.properties) {
            // get_if is tested before get, so get is only reached when the alternative is held and
            // never throws.
            const bool emptyText = node.type == forms::ControlType::TextBox && p.opcode == 0x0B &&
                                   std::get_if<forms::Text>(&p.value) &&
                                   std::get<forms::Text>(p.value).bytes.empty();
            const bool emptyPicture =
                std::get_if<forms::Picture>(&p.value) && std::get<forms::Picture>(p.value).image.empty();
            if (emptyText || emptyPicture) {
                ++n;
                note(window, node.name + " has an empty " + (emptyText ? "text" : "picture"));
            }
        }
        for (const auto& child : node.children) n += countPlaceholders(window, child);
        return n;
    }

    // Every control other than the window itself must store a 16-bit tab index under its type's
    // opcode. Taken together, the indices must run from 0 to n-1 with no gap and no repeat.
    void tabIndices(const std::string& window, const forms::Node& root) {
        std::vector<std::uint16_t> indices;
        // Walks the tree with an explicit stack. The visiting order does not matter because the
        // indices are sorted afterwards.
        std::vector<const forms::Node*> pending{&root};
        while (!pending.empty()) {
            const auto* node = pending.back();
            pending.pop_back();
            for (const auto& child : node->children) pending.push_back(&child);
            // The root's children have already been pushed. Only the root's own tab index is
            // skipped.
            if (node == &root) continue;
            // A type with no tab-index opcode is treated the same as a control that stores none.
            const auto op = content::tabIndexOpcode(node->type);
            const forms::Value* v = op ? forms::findValue(node->properties, *op) : nullptr;
            if (!v || !std::get_if<forms::Number16>(v)) {
                fault(window, node->name + " stores no tab index");
                continue;
            }
            indices.push_back(std::get<forms::Number16>(*v).value);
        }
        // After sorting, the indices run from 0 to n-1 exactly when indices[k] == k for every k.
        // For example, {0,2,1} sorts to {0,1,2} and passes, while {0,1,1} fails at k = 2.
        std::sort(indices.begin(), indices.end());
        for (std::size_t k = 0; k < indices.size(); ++k)
            if (indices[k] != k) {
                // Reported once per window. A mismatch needs at least one element, so size() - 1
                // cannot wrap here.
                fault(window, "tab indices are not 0 to " + std::to_string(indices.size() - 1));
                return;
            }
    }

    // Visits every node in pre-order and checks each OLE container it finds.
    void objects(const std::string& window, Bytes stream, const forms::Node& node) {
        if (node.type == forms::ControlType::OleContainer) object(window, stream, node);
        for (const auto& child : node.children) objects(window, stream, child);
    }

    void object(const std::string& window, Bytes stream, const forms::Node& node) {
        const std::string where = window + " " + node.name;
        // A missing or wrong class name is a fault, but checking goes on. Missing object data ends
        // the checks for this control.
        const auto* className = forms::findValue(node.properties, 0x11);
        if (!className || !std::get_if<forms::Text>(className) ||
            asChars(std::get<forms::Text>(*className).bytes) != "SoundRec")
            fault(where, "class name is not \"SoundRec\"");
        const auto* value = forms::findValue(node.properties, 0x2D);
        if (!value || !std::get_if<forms::ObjectData>(value)) {
            fault(where, "stores no object data");
            return;
        }
        const auto& data = std::get<forms::ObjectData>(*value);
        const Bytes cf = data.compoundFile;
        // The object header lies in the stream right in front of the compound file.
        if (cf.data() < stream.data() + 24 || cf.data() + cf.size() > stream.data() + stream.size()) {
            fault(where, "object data does not lie inside its stream");
            return;
        }
        // The header and compound file as one span, so objects in the same window are compared
        // including their headers.
        const Bytes withHeader(cf.data() - 24, cf.size() + 24);
        if (data.reserved != 0) fault(where, "reserved field of the object header is not zero");
        // Rebuilds the object data from the compound file and the two stored times, then compares
        // only its first 24 bytes with the stored header.
        const auto header = media::writeObjectData(cf, data.firstTime, data.secondTime);
        if (!std::equal(header.begin(), header.begin() + 24, withHeader.begin()))
            fault(where, "object header differs from the one the writer makes");

        const auto* expected = std::find_if(kSoundObjects.begin(), kSoundObjects.end(), [&](const auto& e) {
            return e.window == window && e.control == node.name;
        });
        // An object at a window and control pair missing from kSoundObjects stops here, so it is
        // neither recorded nor counted.
        if (expected == kSoundObjects.end()) {
            fault(where, "an object where none belongs");
            return;
        }
        if (cf.size() != expected->compoundFileSize)
            fault(where, "compound file of " + std::to_string(cf.size()) + " bytes, expected " +
                             std::to_string(expected->compoundFileSize));
        const auto fat = media::declaredFatSectorCount(cf);
        // A FAT sector count that cannot be read counts as differing.
        if (!fat || *fat != expected->fatSectors) fault(where, "FAT sector count differs from " + std::to_string(expected->fatSectors));
        if (data.firstTime != content::parseFiletime(expected->firstTime))
            fault(where, "first time " + content::formatFiletime(data.firstTime));
        if (data.secondTime != content::parseFiletime(expected->secondTime))
            fault(where, "second time " + content::formatFiletime(data.secondTime));

        auto sound = media::openSoundObject(cf);
        if (!sound) {
            fault(where, "sound object rejected: " + sound.rejection().describe());
            return;
        }
        // The root entry's modification time in the compound file must equal the header's second
        // time.
        if (sound->modificationTime != data.secondTime)
            fault(where, "root entry's modification time differs from the header's second time");
        if (sound->identity.classId != "{0003000D-0000-0000-C000-000000000046}" ||
            sound->identity.userType != "Wave Sound" || sound->identity.programId != "SoundRec")
            fault(where, "identity is not a \"Wave Sound\" of \"SoundRec\"");
        if (sound->picture.clipboardFormat != 3 || sound->picture.aspect != 1 || sound->picture.width != 846 ||
            sound->picture.height != 846 || sound->picture.metafile.size() != 3190)
            fault(where, "presentation picture is not the 846 x 846 metafile of 3190 bytes");
        const auto& recording = sound->recording;
        if (recording.riff.size() != expected->nativeDataSize)
            fault(where, "recording of " + std::to_string(recording.riff.size()) + " bytes, expected " +
                             std::to_string(expected->nativeDataSize));
        if (recording.data.size() != expected->dataSize)
            fault(where, std::to_string(recording.data.size()) + " audio bytes, expected " +
                             std::to_string(expected->dataSize));
        if (!recording.playable()) fault(where, "recording is not WMA version 2, mono, 8000 samples per second");
        // For example, 1000 audio bytes must give a sample count of 8000.
        if (recording.sampleCount != 8 * recording.data.size())
            fault(where, "sample count " + std::to_string(recording.sampleCount) + " is not 8 x the data size");
        // The playing time in milliseconds must equal the expected data size. At 8 samples per
        // byte and 8000 samples per second, each byte lasts 1 ms.
        if (recording.playingTimeMs() != expected->dataSize)
            fault(where, "playing time " + std::to_string(recording.playingTimeMs()) + " ms");
        // The writer must reproduce the stored object byte for byte.
        const auto rewritten = media::writeSoundObject(recording.riff, data.secondTime);
        // Compared as two ranges, so a rewrite of a different length also fails.
        if (!std::equal(rewritten.begin(), rewritten.end(), cf.begin(), cf.end()))
            fault(where, "re-writing the sound object does not give the stored bytes");
        // Recorded once the sound object opens, even if some earlier checks here failed. The audio
        // is copied, while objectData stays a view into image_.
        objects_.push_back(
            FoundObject{window, node.name, withHeader, {recording.data.begin(), recording.data.end()}});
    }

    // Compares each unordered pair once. Objects in the same window must be byte-identical,
    // headers included. Objects in different windows must not have identical audio.
    void crossObjects() {
        for (std::size_t a = 0; a < objects_.size(); ++a)
            for (std::size_t b = a + 1; b < objects_.size(); ++b) {
                const auto& x = objects_[a];
                const auto& y = objects_[b];
                if (x.window == y.window) {
                    // Reported under the first object's window, once for each pair that differs.
                    if (!std::equal(x.objectData.begin(), x.objectData.end(), y.objectData.begin(), y.objectData.end()))
                        fault(x.window, x.control + " and " + y.control + " differ");
                } else if (std::equal(x.audio.begin(), x.audio.end(), y.audio.begin(), y.audio.end())) {
                    fault(x.window, "the recording of " + x.control + " is the same as that of " + y.window + " " +
                                        y.control);
                }
            }
    }

    // A view of the caller's image. The recorded objects' objectData spans point into it, so the
    // image must stay alive through run().
    Bytes image_;
    VerifyReport& report_;
    content::NestingCodeTally tally_;
    std::vector<FoundObject> objects_;
};

}  // namespace

// Runs one Verifier over the image. The faults, notes and counts in the returned report all come
// from that single run.
VerifyReport verifyImage(Bytes image) {
    VerifyReport report;
    Verifier(image, report).run();
    return report;
}

}  // namespace kestrava::inspect

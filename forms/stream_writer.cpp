// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <map>

#include "base/byte_sink.h"
#include "base/write_refused.h"
#include "forms/stream_layout.h"
#include "forms/writer.h"

namespace kestrava::forms {
namespace {

// Hands out control ids by first appearance of a name; the window has id 0.
class IdAssigner {
public:
    std::uint8_t idOf(const std::string& name) {
        // try_emplace inserts only when the name is new, so a repeated name gets its first id back
        // and next_ advances only for new names; the root record is numbered first and so gets 0.
        auto [it, added] = ids_.try_emplace(name, next_);
        if (added) {
            // The check runs before the increment, so ids 0 through 255 are handed out and the
            // 257th distinct name refuses the write.
            if (next_ > 0xFF) refuseWrite("more than 255 controls cannot be numbered");
            ++next_;
        }
        return static_cast<std::uint8_t>(it->second);
    }
    // Meaningful only once an id has been handed out; writeStream always numbers the root before
    // asking.
    std::uint8_t highest() const { return static_cast<std::uint8_t>(next_ - 1); }

private:
    std::map<std::string, unsigned, std::less<>> ids_;
    unsigned next_ = 0;
};

class StreamWriter {
public:
    explicit StreamWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    // A record, then its children framed by 0x01 ... 0x03 ... 0x02.
    void writeSubtree(const Node& node, std::size_t depth) {
        // The root is depth 0, so records down to depth kMaxNesting are written and anything
        // deeper refuses the whole write.
        if (depth > kMaxNesting) refuseWrite("containers nested deeper than a reader accepts");
        writeRecord(node);
        if (node.children.empty()) return;
        out_.u8(kFirstChild);
        for (std::size_t i = 0; i < node.children.size(); ++i) {
            writeSubtree(node.children[i], depth + 1);
            // Every child but the last is followed by kNextSibling and the last by
            // kCloseContainer, so three children come out as kFirstChild A kNextSibling B
            // kNextSibling C kCloseContainer; a leaf writes no framing.
            out_.u8(i + 1 < node.children.size() ? kNextSibling : kCloseContainer);
        }
    }

    std::uint8_t highestId() const { return ids_.highest(); }

private:
    void writeRecord(const Node& node) {
        if (node.name.size() > 0xFFFF) refuseWrite("a control name longer than 65535 bytes cannot be stored");
        // start is an absolute offset in the vector shared with the header, so the patch below
        // lands on this record's length word.
        const std::size_t start = out_.size();
        out_.u32(0);  // length, patched below
        out_.u8(ids_.idOf(node.name));
        // The optional 16-bit index sits between id and name, and only kIndexFlag in the patched
        // length word tells a reader it is there.
        if (node.index) out_.u16(*node.index);
        out_.u16(static_cast<std::uint16_t>(node.name.size()));
        out_.bytes({reinterpret_cast<const std::uint8_t*>(node.name.data()), node.name.size()});
        out_.u8(0);
        out_.u8(static_cast<std::uint8_t>(node.type));
        out_.bytes(encodeProperties(node.properties, node.type));
        out_.u8(kRecordTerminator);
        const std::size_t length = out_.size() - start;
        // The length covers the whole record from its own length word through the terminator, and
        // it must stay below kIndexFlag so the flag bit never mixes with a real length.
        if (length >= kIndexFlag) refuseWrite("a record of 2 GB or more cannot be stored");
        out_.patchU32(start, static_cast<std::uint32_t>(length) | (node.index ? kIndexFlag : 0));
    }

    ByteSink out_;
    IdAssigner ids_;
};

void putGuid(ByteSink& out, const Guid& guid) { out.bytes(guid.bytes); }

}  // namespace

std::vector<std::uint8_t> writeStream(const StreamTree& tree) {
    if (tree.root.type != ControlType::Window) refuseWrite("the first record must be the window's own");
    std::vector<std::uint8_t> bytes;
    ByteSink header(bytes);
    header.bytes(kMagic);
    header.u8(0);  // highest control id, patched below
    putGuid(header, tree.windowGuid);
    putGuid(header, tree.interfaceGuid);
    putGuid(header, kWindowTypeGuidStored);
    header.zeros(kReservedSize);
    header.u32(0);  // remaining length, patched below

    StreamWriter writer(bytes);
    writer.writeSubtree(tree.root, 0);
    bytes.push_back(kEndOfStream);

    // The highest id is known only after the whole tree has been numbered, hence the late patch of
    // the header byte.
    bytes[kHighestIdOffset] = writer.highestId();
    // Counts from the start of the remaining-length field itself through the end-of-stream byte.
    const std::size_t remaining = bytes.size() - kRemainingLengthOffset;
    if (remaining > 0xFFFFFFFFu) refuseWrite("a stream of 4 GB or more cannot be stored");
    header.patchU32(kRemainingLengthOffset, static_cast<std::uint32_t>(remaining));
    return bytes;
}

}  // namespace kestrava::forms

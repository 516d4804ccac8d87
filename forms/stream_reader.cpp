#include <algorithm>
#include <array>
#include <string>

#include "forms/property_reader.h"
#include "forms/rules.h"
#include "forms/stream.h"
#include "forms/stream_layout.h"

namespace kestrava::forms {
namespace {

Rejection rejectAt(std::string_view rule, std::size_t offset, std::string detail) {
    return reject(std::string(rule), offset, std::move(detail));
}

// Control ids must be handed out by first appearance of a name: an id seen
// before keeps its name, a new name takes the next free id.
class IdRegister {
public:
    explicit IdRegister(std::uint8_t highest) : highest_(highest) {}

    std::optional<Rejection> admit(std::uint8_t id, std::string_view name, std::size_t at) {
        if (id > highest_)
            return rejectAt(rule::kControlIdRange, at,
                            "id " + std::to_string(id) + " exceeds the highest id " + std::to_string(highest_));
        if (id < next_) {
            if (nameOf(id) != name)
                return rejectAt(rule::kControlIdOrder, at,
                                "id " + std::to_string(id) + " came before with another name");
            return std::nullopt;
        }
        for (unsigned other = 0; other < next_; ++other) {
            if (nameOf(other) == name)
                return rejectAt(rule::kControlIdOrder, at,
                                "name " + std::string(name) + " came before with id " + std::to_string(other));
        }
        if (id != next_)
            return rejectAt(rule::kControlIdOrder, at,
                            "new name takes id " + std::to_string(id) + ", the next free id is " +
                                std::to_string(next_));
        names_[id] = Name{name.data(), name.size()};
        ++next_;
        return std::nullopt;
    }

    // The highest id handed out, or nothing when none was.
    std::optional<std::uint8_t> highestUsed() const {
        if (next_ == 0) return std::nullopt;
        return static_cast<std::uint8_t>(next_ - 1);
    }

private:
    // Ids 0 to next_ - 1 have names; the rest of the array is never read.
    struct Name {
        const char* data;
        std::size_t size;
    };
    std::string_view nameOf(unsigned id) const { return {names_[id].data, names_[id].size}; }

    std::uint8_t highest_;
    unsigned next_ = 0;
    std::array<Name, 256> names_;
};

// Reads the record at `p` into `r`.
std::optional<Rejection> readRecord(Bytes s, std::size_t p, Record& r) {
    auto field = readU32(s, p);
    if (!field) return rejectAt(rule::kRecordPastEnd, p, "no room for a record's length");
    r.offset = p;
    r.length = *field & 0x7FFFFFFFu;
    const bool indexed = (*field & 0x80000000u) != 0;
    const std::size_t fixed = indexed ? kIndexedRecordMinimum : kRecordMinimum;
    if (r.length < fixed)
        return rejectAt(rule::kRecordTooShort, p,
                        "length " + std::to_string(r.length) + " cannot hold the record's fixed fields");
    if (r.length > s.size() - p)
        return rejectAt(rule::kRecordPastEnd, p,
                        "length " + std::to_string(r.length) + " runs past the end of the stream");
    const std::size_t terminatorAt = p + r.length - 1;
    if (s[terminatorAt] != kRecordTerminator)
        return rejectAt(rule::kRecordTerminator, terminatorAt, "the record's last byte is not 0xFF");

    std::size_t q = p + kIdOffset;
    r.controlId = s[q++];
    if (indexed) {
        r.index = *readU16(s, q);
        q += 2;
    }
    const std::size_t nameLengthAt = q;
    const std::uint16_t nameLength = *readU16(s, q);
    q += 2;
    // The name, its zero and the type byte must all lie before the terminator.
    if (nameLength > terminatorAt - q || terminatorAt - q - nameLength < 2)
        return rejectAt(rule::kNameLength, nameLengthAt,
                        "name of " + std::to_string(nameLength) + " bytes reaches the terminator");
    r.name = asChars(s.subspan(q, nameLength));
    q += nameLength;
    if (s[q] != 0) return rejectAt(rule::kNameTerminator, q, "name is not followed by a zero byte");
    ++q;
    auto type = controlTypeFromByte(s[q]);
    if (!type) return rejectAt(rule::kControlType, q, "type byte " + std::to_string(s[q]) + " is unknown");
    r.type = *type;
    ++q;
    r.propertiesOffset = q;
    r.properties = s.subspan(q, terminatorAt - q);
    return readProperties(r.type, r.properties, r.propertiesOffset, nullptr);
}

// The stack of open containers, bounded by the deepest nesting accepted.
class OpenContainers {
public:
    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    void push_back(Record* r) { slots_[size_++] = r; }
    void pop_back() { --size_; }
    Record* back() const { return slots_[size_ - 1]; }

private:
    std::array<Record*, kMaxNesting> slots_;
    std::size_t size_ = 0;
};

std::optional<Rejection> checkHeader(Bytes s, StreamHeader& header) {
    if (s.size() < kStreamHeaderSize)
        return rejectAt(rule::kHeaderSize, 0,
                        "a stream of " + std::to_string(s.size()) + " bytes cannot hold its header");
    if (!std::equal(kMagic.begin(), kMagic.end(), s.begin()))
        return rejectAt(rule::kMagic, 0, "the stream does not start with FF CC 31 00");
    header.highestControlId = s[kHighestIdOffset];
    std::copy_n(s.begin() + kWindowGuidOffset, 16, header.windowGuid.bytes.begin());
    std::copy_n(s.begin() + kInterfaceGuidOffset, 16, header.interfaceGuid.bytes.begin());
    std::copy_n(s.begin() + kWindowTypeGuidOffset, 16, header.windowTypeGuid.bytes.begin());
    if (header.windowTypeGuid != kWindowTypeGuidStored)
        return rejectAt(rule::kWindowTypeGuid, kWindowTypeGuidOffset, "the window type GUID is not the window's");
    for (std::size_t i = kReservedOffset; i < kReservedOffset + kReservedSize; ++i) {
        if (s[i] != 0) return rejectAt(rule::kReservedBytes, i, "a reserved header byte is not zero");
    }
    const std::uint32_t remaining = *readU32(s, kRemainingLengthOffset);
    if (remaining != s.size() - kRemainingLengthOffset)
        return rejectAt(rule::kRemainingLength, kRemainingLengthOffset,
                        "remaining length " + std::to_string(remaining) + ", the stream leaves " +
                            std::to_string(s.size() - kRemainingLengthOffset));
    return std::nullopt;
}

}  // namespace

Result<Stream> readStream(Bytes s) {
    Stream stream;
    if (auto rejection = checkHeader(s, stream.header)) return *rejection;
    IdRegister ids(stream.header.highestControlId);

    std::size_t p = kStreamHeaderSize;
    Record& root = stream.root;
    if (auto rejection = readRecord(s, p, root)) return *rejection;
    if (root.type != ControlType::Window || root.controlId != 0)
        return rejectAt(rule::kFirstRecord, p, "the first record is not the window's own with id 0");
    if (auto rejection = ids.admit(root.controlId, root.name, p + kIdOffset)) return *rejection;
    p += root.length;

    // Open containers, innermost last. A container's address stays valid while
    // it is open: only its own child list grows until it is closed.
    OpenContainers open;
    Record* last = &root;
    bool afterClose = false;

    // Each pass consumes at least one byte, so reading ends.
    for (;;) {
        if (p >= s.size()) return rejectAt(rule::kMissingEndCode, p, "the stream ends before its end code 0x04");
        const std::uint8_t code = s[p];
        const std::size_t codeAt = p++;
        if (code == kFirstChild) {
            if (afterClose)
                return rejectAt(rule::kOpenAfterClose, codeAt, "0x01 follows a closed container");
            if (open.size() >= kMaxNesting)
                return rejectAt(rule::kNestingDepth, codeAt,
                                "containers nested deeper than " + std::to_string(kMaxNesting));
            open.push_back(last);
        } else if (code == kNextSibling) {
            if (open.empty()) return rejectAt(rule::kNoOpenContainer, codeAt, "0x03 with no container open");
        } else if (code == kCloseContainer) {
            if (open.empty()) return rejectAt(rule::kNoOpenContainer, codeAt, "0x02 with no container open");
            open.pop_back();
            afterClose = true;
            continue;
        } else if (code == kEndOfStream) {
            if (!open.empty()) return rejectAt(rule::kEndWhileOpen, codeAt, "0x04 while a container is open");
            if (p != s.size())
                return rejectAt(rule::kTrailingBytes, p, "bytes follow the end code 0x04");
            break;
        } else {
            return rejectAt(rule::kNestingCode, codeAt, "nesting code " + std::to_string(code) + " is unknown");
        }
        afterClose = false;
        Record& record = open.back()->children.emplace_back();
        if (auto rejection = readRecord(s, p, record)) return *rejection;
        if (record.type == ControlType::Window)
            return rejectAt(rule::kWindowRecord, p, "only the first record may be of the window type");
        if (auto rejection = ids.admit(record.controlId, record.name, p + kIdOffset)) return *rejection;
        p += record.length;
        last = &record;
    }

    if (ids.highestUsed() != stream.header.highestControlId)
        return rejectAt(rule::kHighestControlId, kHighestIdOffset,
                        "the header's highest id " + std::to_string(stream.header.highestControlId) +
                            " is not the highest id used");
    return stream;
}

namespace {

std::size_t countRecords(const Record& r) {
    std::size_t n = 1;
    for (const Record& child : r.children) n += countRecords(child);
    return n;
}

std::size_t depthBelow(const Record& r) {
    std::size_t deepest = 0;
    for (const Record& child : r.children) deepest = std::max(deepest, 1 + depthBelow(child));
    return deepest;
}

}  // namespace

std::size_t Stream::recordCount() const { return countRecords(root); }
std::size_t Stream::deepestNesting() const { return depthBelow(root); }

}  // namespace kestrava::forms

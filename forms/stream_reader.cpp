// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading a window description stream in one pass: the framing, the record
// tree and every record's values, each checked as it is decoded.
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "forms/property_walk.h"
#include "forms/rules.h"
#include "forms/stream.h"
#include "forms/stream_layout.h"

namespace kestrava::forms {
namespace {

// Rejections are built only when a rule is broken.
[[gnu::cold, gnu::noinline]] inline Rejection rejectAt(std::string_view rule, std::size_t offset, std::string detail) {
    return reject(rule, offset, std::move(detail));
}

// Control ids must be handed out by first appearance of a name: an id seen
// before keeps its name, a new name takes the next free id. Names are
// compared by a key of their length and outer bytes first; a set of 64 bits,
// one per key's hash, tells most new names from all earlier ones at once.
class IdRegister {
public:
    explicit IdRegister(std::uint8_t highest) : highest_(highest) {}

    // Takes the id and name of the next record; false when they break the
    // rule, which rejection() then names.
    bool admit(std::uint8_t id, std::string_view name) {
        if (id > highest_) return false;
        const std::uint32_t key = keyOf(name);
        if (id < next_) return sameName(id, key, name);
        const std::uint64_t bit = bitOf(key);
        if ((seen_ & bit) && earlierIdOf(key, name)) return false;
        if (id != next_) return false;
        keys_[id] = key;
        names_[id] = name.data();
        seen_ |= bit;
        ++next_;
        return true;
    }

    // Why admit(id, name) failed; `at` is the offset of the record's id.
    [[gnu::cold, gnu::noinline]] Rejection rejection(std::uint8_t id, std::string_view name, std::size_t at) const {
        if (id > highest_)
            return rejectAt(rule::kControlIdRange, at,
                            "id " + std::to_string(id) + " exceeds the highest id " + std::to_string(highest_));
        if (id < next_)
            return rejectAt(rule::kControlIdOrder, at, "id " + std::to_string(id) + " came before with another name");
        if (const auto other = earlierIdOf(keyOf(name), name))
            return rejectAt(rule::kControlIdOrder, at,
                            "name " + std::string(name) + " came before with id " + std::to_string(*other));
        return rejectAt(rule::kControlIdOrder, at,
                        "new name takes id " + std::to_string(id) + ", the next free id is " + std::to_string(next_));
    }

    // The highest id handed out, or nothing when none was.
    std::optional<std::uint8_t> highestUsed() const {
        if (next_ == 0) return std::nullopt;
        return static_cast<std::uint8_t>(next_ - 1);
    }

private:
    // The length (names are shorter than 65,536 bytes) with the first byte and the last.
    static std::uint32_t keyOf(std::string_view name) {
        if (name.empty()) return 0;
        return static_cast<std::uint32_t>(name.size()) |
               (static_cast<std::uint32_t>(static_cast<unsigned char>(name.front())) << 16) |
               (static_cast<std::uint32_t>(static_cast<unsigned char>(name.back())) << 24);
    }
    static std::uint64_t bitOf(std::uint32_t key) { return std::uint64_t{1} << ((key * 0x9E3779B1u) >> 26); }
    bool sameName(unsigned id, std::uint32_t key, std::string_view name) const {
        if (keys_[id] != key) return false;
        // The key holds the length and the outer bytes; names are short, so
        // the bytes between are compared inline rather than by a library call.
        const char* const earlier = names_[id];
        for (std::size_t i = 1; i + 1 < name.size(); ++i) {
            if (earlier[i] != name[i]) return false;
        }
        return true;
    }
    std::optional<unsigned> earlierIdOf(std::uint32_t key, std::string_view name) const {
        for (unsigned other = 0; other < next_; ++other) {
            if (sameName(other, key, name)) return other;
        }
        return std::nullopt;
    }

    // Ids 0 to next_ - 1 have names; the rest of the arrays is never read.
    std::uint8_t highest_;
    unsigned next_ = 0;
    std::uint64_t seen_ = 0;               // bits of the keys handed out
    std::array<std::uint32_t, 256> keys_;  // a key holds its name's length
    std::array<const char*, 256> names_;
};

constexpr std::array<bool, 256> kControlTypeBytes = [] {
    std::array<bool, 256> bytes{};
    for (unsigned b = 0; b < 256; ++b) bytes[b] = controlTypeFromByte(static_cast<std::uint8_t>(b)).has_value();
    return bytes;
}();

// The stack of open containers, by their position in record order, bounded
// by the deepest nesting accepted.
class OpenContainers {
public:
    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    void push_back(std::size_t ordinal) { slots_[size_++] = ordinal; }
    void pop_back() { --size_; }
    std::size_t back() const { return slots_[size_ - 1]; }

private:
    std::array<std::size_t, kMaxNesting> slots_;
    std::size_t size_ = 0;
};

inline Result<void> checkHeader(Bytes s, StreamHeader& header) {
    Cursor in(s);
    const Cursor::Fields h = in.fields<kStreamHeaderSize>(rule::kHeaderSize);
    if (!in) return in.rejection("a stream of " + std::to_string(s.size()) + " bytes cannot hold its header");
    const Bytes magic = h.bytes(0, kMagic.size());
    if (!std::equal(kMagic.begin(), kMagic.end(), magic.begin()))
        return rejectAt(rule::kMagic, 0, "the stream does not start with FF CC 31 00");
    header.highestControlId = h.u8(kHighestIdOffset);
    const auto guid = [&](std::size_t k, Guid& g) { std::memcpy(g.bytes.data(), h.bytes(k, g.bytes.size()).data(), g.bytes.size()); };
    guid(kWindowGuidOffset, header.windowGuid);
    guid(kInterfaceGuidOffset, header.interfaceGuid);
    guid(kWindowTypeGuidOffset, header.windowTypeGuid);
    if (header.windowTypeGuid != kWindowTypeGuidStored)
        return rejectAt(rule::kWindowTypeGuid, kWindowTypeGuidOffset, "the window type GUID is not the window's");
    static constexpr std::array<std::uint8_t, kReservedSize> kZeros{};
    const Bytes reserved = h.bytes(kReservedOffset, kReservedSize);
    if (std::memcmp(reserved.data(), kZeros.data(), kReservedSize) != 0) {
        const auto set = std::ranges::find_if(reserved, [](std::uint8_t b) { return b != 0; });
        return rejectAt(rule::kReservedBytes, kReservedOffset + static_cast<std::size_t>(set - reserved.begin()),
                        "a reserved header byte is not zero");
    }
    const std::uint32_t remaining = h.u32(kRemainingLengthOffset);
    if (remaining != s.size() - kRemainingLengthOffset)
        return rejectAt(rule::kRemainingLength, kRemainingLengthOffset,
                        "remaining length " + std::to_string(remaining) + ", the stream leaves " +
                            std::to_string(s.size() - kRemainingLengthOffset));
    return {};
}

// Room for the records and values of every window of this program: one
// allocation each per stream; a larger stream grows the arrays.
constexpr std::size_t kRecordsReserved = 32;
constexpr std::size_t kValueSlotsFirst = 256;

// Keeps every value the walk hands over in the Stream's value slots, from
// the first on. Each is built in its slot, so that only the value's own
// bytes are written, behind a cursor the walk keeps in registers: appending
// to a vector would load and store its end again for every value, since the
// byte stores of a value may alias it. The slots are grown, never shrunk,
// so once they hold the largest stream read nothing is allocated or cleared.
class ValueWriter {
public:
    // Writes after the first `written` slots.
    ValueWriter(std::vector<Property>& slots, std::size_t written)
        : slots_(slots), next_(slots.data() + written), end_(slots.data() + slots.size()) {}

    template <class V>
    [[gnu::always_inline]] void operator()(std::uint8_t opcode, const V& value) {
        if (next_ == end_) [[unlikely]] grow();
        std::construct_at(next_, opcode, value);
        ++next_;
    }

    std::size_t written() const { return static_cast<std::size_t>(next_ - slots_.data()); }

private:
    [[gnu::noinline]] void grow() {
        const std::size_t written = this->written();
        slots_.resize(std::max(2 * slots_.size(), kValueSlotsFirst));
        next_ = slots_.data() + written;
        end_ = slots_.data() + slots_.size();
    }

    std::vector<Property>& slots_;
    Property* next_;
    Property* end_;
};

}  // namespace

// Reads one stream in a single pass: the framing, and every record's values
// decoded as they are checked. Records are kept in one array in record
// order, their values in another; while reading, containers are known by
// their position in the first and a record's values by their count, and the
// addresses are filled in once the arrays no longer grow.
class StreamReader {
public:
    explicit StreamReader(Bytes s) : s_(s) {}

    // Reads into `stream`, replacing what it held; its arrays are kept, so
    // reading again into the same Stream allocates nothing once they have
    // grown to the largest stream read.
    Result<void> readInto(Stream& stream) {
        KESTRAVA_CHECK(startInto(stream));
        KESTRAVA_CHECK(readRecords(stream));
        link(stream);
        return {};
    }

    // The header and the window's own record only; the records after it are
    // left unread, so the root has no children.
    Result<void> readWindowInto(Stream& stream) {
        KESTRAVA_CHECK(startInto(stream));
        std::size_t valuesWritten = 0;
        KESTRAVA_CHECK(readRecord(kStreamHeaderSize, stream.records_, stream.valueSlots_, valuesWritten));
        const Record& record = stream.records_.back();
        if (record.type != ControlType::Window || record.controlId != 0)
            return rejectAt(rule::kFirstRecord, kStreamHeaderSize, "the first record is not the window's own with id 0");
        stream.valueCount_ = valuesWritten;
        link(stream);
        return {};
    }

private:
    // Empties `stream`, keeping its arrays, and reads the header into it.
    Result<void> startInto(Stream& stream) {
        stream.records_.clear();
        stream.valueCount_ = 0;
        stream.root = Record{};
        stream.header = StreamHeader{};
        return checkHeader(s_, stream.header);
    }

    [[gnu::always_inline]] Result<void> readRecords(Stream& stream) {
        IdRegister ids(stream.header.highestControlId);
        std::vector<Record>& records = stream.records_;
        records.reserve(kRecordsReserved);
        std::size_t valuesWritten = 0;

        OpenContainers open;  // innermost last
        std::size_t p = kStreamHeaderSize;
        std::size_t count = 0;  // records read
        // Each pass reads one record and the nesting codes after it, so it
        // consumes at least one byte and reading ends.
        for (;;) {
            const std::size_t ordinal = count++;
            KESTRAVA_CHECK(readRecord(p, records, stream.valueSlots_, valuesWritten));
            const Record& record = records.back();
            if (ordinal == 0) {
                if (record.type != ControlType::Window || record.controlId != 0)
                    return rejectAt(rule::kFirstRecord, p, "the first record is not the window's own with id 0");
            } else {
                if (record.type == ControlType::Window)
                    return rejectAt(rule::kWindowRecord, p, "only the first record may be of the window type");
                ++records[open.back()].children.count_;
            }
            if (!ids.admit(record.controlId, record.name))
                return ids.rejection(record.controlId, record.name, p + kIdOffset);
            p += record.length;

            bool afterClose = false;
            for (bool nextRecord = false; !nextRecord;) {
                if (p >= s_.size())
                    return rejectAt(rule::kMissingEndCode, p, "the stream ends before its end code 0x04");
                const std::uint8_t code = s_[p];
                const std::size_t codeAt = p++;
                if (code == kFirstChild) {
                    if (afterClose)
                        return rejectAt(rule::kOpenAfterClose, codeAt, "0x01 follows a closed container");
                    if (open.size() >= kMaxNesting)
                        return rejectAt(rule::kNestingDepth, codeAt,
                                        "containers nested deeper than " + std::to_string(kMaxNesting));
                    open.push_back(ordinal);
                    nextRecord = true;
                } else if (code == kNextSibling) {
                    if (open.empty())
                        return rejectAt(rule::kNoOpenContainer, codeAt, "0x03 with no container open");
                    nextRecord = true;
                } else if (code == kCloseContainer) {
                    if (open.empty())
                        return rejectAt(rule::kNoOpenContainer, codeAt, "0x02 with no container open");
                    // Everything read since the container are its descendants.
                    const std::size_t closed = open.back();
                    records[closed].children.descendants_ = static_cast<std::uint32_t>(count - 1 - closed);
                    open.pop_back();
                    afterClose = true;
                } else if (code == kEndOfStream) {
                    if (!open.empty())
                        return rejectAt(rule::kEndWhileOpen, codeAt, "0x04 while a container is open");
                    if (p != s_.size()) return rejectAt(rule::kTrailingBytes, p, "bytes follow the end code 0x04");
                    if (ids.highestUsed() != stream.header.highestControlId)
                        return rejectAt(rule::kHighestControlId, kHighestIdOffset,
                                        "the header's highest id " +
                                            std::to_string(stream.header.highestControlId) +
                                            " is not the highest id used");
                    stream.valueCount_ = valuesWritten;
                    return {};
                } else {
                    return rejectAt(rule::kNestingCode, codeAt,
                                    "nesting code " + std::to_string(code) + " is unknown");
                }
            }
        }
    }

    // Reads the record at `p`, its children aside, appends it to `records`
    // and its values, decoded as they are checked, to `values`.
    [[gnu::always_inline]] Result<void> readRecord(std::size_t p, std::vector<Record>& records,
                                                   std::vector<Property>& valueSlots,
                                                   std::size_t& valuesWritten) const {
        Cursor in(s_);
        in.seek(p, rule::kRecordPastEnd);
        const std::uint32_t field = in.u32(rule::kRecordPastEnd);
        if (!in) return in.rejection("no room for a record's length");
        const std::uint32_t length = field & 0x7FFFFFFFu;
        const bool indexed = (field & kIndexFlag) != 0;
        const std::size_t fixed = indexed ? kIndexedRecordMinimum : kRecordMinimum;
        if (length < fixed)
            return rejectAt(rule::kRecordTooShort, p,
                            "length " + std::to_string(length) + " cannot hold the record's fixed fields");
        // The fields after the length, up to and with the terminator.
        const Bytes rest = in.bytes(length - kIdOffset, rule::kRecordPastEnd, p);
        if (!in) return in.rejection("length " + std::to_string(length) + " runs past the end of the stream");
        if (rest.back() != kRecordTerminator)
            return rejectAt(rule::kRecordTerminator, p + length - 1, "the record's last byte is not 0xFF");

        // The fields before the terminator; the length covers the fixed ones.
        Cursor fields(rest.first(rest.size() - 1), p + kIdOffset);
        const std::uint8_t controlId = fields.u8(rule::kRecordTooShort);
        const std::uint16_t index = indexed ? fields.u16(rule::kRecordTooShort) : 0;
        const std::size_t nameLengthAt = fields.offset();
        const std::uint16_t nameLength = fields.u16(rule::kRecordTooShort);
        // The name, its zero and the type byte must all lie before the terminator.
        const Bytes name = fields.bytes(nameLength, rule::kNameLength, nameLengthAt);
        const std::uint8_t nameEnd = fields.u8(rule::kNameLength, nameLengthAt);
        const std::uint8_t typeByte = fields.u8(rule::kNameLength, nameLengthAt);
        if (!fields) return fields.rejection("name of " + std::to_string(nameLength) + " bytes reaches the terminator");
        if (nameEnd != 0) return rejectAt(rule::kNameTerminator, fields.offset() - 2, "name is not followed by a zero byte");
        if (!kControlTypeBytes[typeByte])
            return rejectAt(rule::kControlType, fields.offset() - 1, "type byte " + std::to_string(typeByte) + " is unknown");
        const auto type = static_cast<ControlType>(typeByte);
        const std::size_t propertiesAt = fields.offset();
        const Bytes properties = fields.bytes(fields.left(), rule::kRecordTooShort);
        // A writer of its own for each record: its cursor then lives in
        // registers for the whole walk.
        ValueWriter values(valueSlots, valuesWritten);
        KESTRAVA_CHECK(walkProperties(type, properties, propertiesAt, values));
        // Built in place from its fields, so that none is first cleared and then set.
        Record& record =
            records.emplace_back(p, length, controlId, indexed, index, asChars(name), type, properties, propertiesAt);
        record.valueCount_ = static_cast<std::uint32_t>(values.written() - valuesWritten);
        valuesWritten = values.written();
        return {};
    }

    // A container's first child follows it; each further child follows the
    // previous child's descendants. A record's values follow those of the
    // record before it.
    static void link(Stream& stream) {
        Record* const base = stream.records_.data();
        const std::size_t n = stream.records_.size();
        const Property* values = stream.valueSlots_.data();
        for (std::size_t k = 0; k < n; ++k) {
            base[k].values_ = values;
            values += base[k].valueCount_;
            RecordList& children = base[k].children;
            if (children.count_ == 0) continue;
            children.first_ = base + k + 1;
            const Record* child = children.first_;
            for (std::uint32_t i = 1; i < children.count_; ++i) child += 1 + child->children.descendants_;
            children.last_ = child;
        }
        stream.root = base[0];
    }

    Bytes s_;
};

Result<void> readStream(Bytes s, Stream& into) { return StreamReader(s).readInto(into); }

Result<Stream> readStream(Bytes s) {
    Stream stream;
    KESTRAVA_CHECK(readStream(s, stream));
    return stream;
}

Result<Stream> readWindowRecord(Bytes s) {
    Stream stream;
    KESTRAVA_CHECK(StreamReader(s).readWindowInto(stream));
    return stream;
}

std::optional<Guid> peekInterfaceGuid(Bytes s) {
    if (s.size() < kInterfaceGuidOffset) return std::nullopt;
    return Guid::fromStored(s.subspan(kInterfaceGuidOffset));
}

}  // namespace kestrava::forms

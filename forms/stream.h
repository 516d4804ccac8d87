// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Window description stream: header, control records and the record tree.
//
// Layout: 93-byte header (magic FF CC 31 00, highest control id, window GUID,
// interface GUID, window type GUID, 36 reserved bytes, remaining length), then
// the records in pre-order, each followed by nesting codes (0x01 first child,
// 0x03 next sibling, 0x02 close container, 0x04 end of stream).

#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "forms/control_type.h"
#include "forms/guid.h"
#include "forms/properties.h"
#include "base/result.h"

namespace kestrava::forms {

inline constexpr std::size_t kStreamHeaderSize = 93;

struct StreamHeader {
    std::uint8_t highestControlId = 0;
    Guid windowGuid;
    Guid interfaceGuid;
    Guid windowTypeGuid;
};

struct Record;
class StreamReader;

// The children of one record, in record order. A stream keeps all its records
// in one array in record order (pre-order), so a record's first child follows
// it directly and each further child follows the previous child's last
// descendant: stepping to the next child skips the descendants in between.
// Indexing walks from the first child; containers hold a handful of children.
class RecordList {
public:
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Record;
        using difference_type = std::ptrdiff_t;
        using pointer = const Record*;
        using reference = const Record&;

        iterator() = default;
        explicit iterator(const Record* at) : at_(at) {}
        reference operator*() const { return *at_; }
        pointer operator->() const { return at_; }
        iterator& operator++();
        iterator operator++(int) { iterator before = *this; ++*this; return before; }
        friend bool operator==(const iterator&, const iterator&) = default;

    private:
        const Record* at_ = nullptr;
    };
    using const_iterator = iterator;
    using value_type = Record;
    using size_type = std::size_t;

    iterator begin() const { return iterator(first_); }
    iterator end() const;
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const Record& front() const { return *first_; }
    const Record& back() const { return *last_; }
    const Record& operator[](std::size_t i) const;
    const Record& at(std::size_t i) const {
        if (i >= count_) throw std::out_of_range("RecordList::at");
        return (*this)[i];
    }
    // Records below this list's owner, all generations.
    std::size_t descendants() const { return descendants_; }

private:
    friend class StreamReader;
    friend struct Stream;

    const Record* first_ = nullptr;
    const Record* last_ = nullptr;
    std::uint32_t count_ = 0;
    std::uint32_t descendants_ = 0;
};

// One control record as read, with its values decoded; every view points
// into the stream's bytes.
struct Record {
    Record() = default;
    // Its fields as read, children aside: lets a reader build it in place.
    // The index is set only when `indexed`.
    Record(std::size_t offset, std::uint32_t length, std::uint8_t controlId, bool indexed, std::uint16_t indexValue,
           std::string_view name, ControlType type, Bytes properties, std::size_t propertiesOffset)
        : offset(offset), length(length), controlId(controlId), name(name), type(type), properties(properties),
          propertiesOffset(propertiesOffset) {
        if (indexed) index = indexValue;
    }

    std::size_t offset = 0;             // of the length field in the stream
    std::uint32_t length = 0;           // bits 0..30 of the length field
    std::uint8_t controlId = 0;
    std::optional<std::uint16_t> index; // present when bit 31 is set
    std::string_view name;
    ControlType type = ControlType::Window;
    Bytes properties;                   // between the type byte and the terminator
    std::size_t propertiesOffset = 0;   // of the first property byte in the stream
    RecordList children;                // in record order; they live in the Stream

    // The record's values in stored order, decoded when the stream was read;
    // they live in the Stream.
    std::span<const Property> values() const { return {values_, valueCount_}; }

private:
    friend class StreamReader;
    friend struct Stream;

    const Property* values_ = nullptr;
    std::uint32_t valueCount_ = 0;
};

inline RecordList::iterator& RecordList::iterator::operator++() {
    at_ += 1 + at_->children.descendants_;
    return *this;
}

inline RecordList::iterator RecordList::end() const {
    return iterator(first_ == nullptr ? nullptr : first_ + descendants_);
}

inline const Record& RecordList::operator[](std::size_t i) const {
    iterator it = begin();
    for (; i > 0; --i) ++it;
    return *it;
}

// A read stream. It owns its records and their values: a Record, the views
// its children give and its values stay valid as long as the Stream they
// came from (moves included).
struct Stream {
    StreamHeader header;
    Record root;  // the window's own record

    Stream() = default;
    Stream(Stream&&) noexcept = default;
    Stream& operator=(Stream&&) noexcept = default;
    Stream(const Stream& other);
    Stream& operator=(const Stream& other);

    std::size_t recordCount() const { return 1 + root.children.descendants(); }
    std::size_t deepestNesting() const;  // 1: controls placed directly on the window

private:
    friend class StreamReader;
    std::vector<Record> records_;  // every record in record order, the root's copy first
    // The first valueCount_ slots hold every record's values, in record order
    // and stored order; the slots after them are room for the next read.
    std::vector<Property> valueSlots_;
    std::size_t valueCount_ = 0;
};

// Reads the framing and every record, decoding each record's properties as
// it checks that they end exactly at its terminator; Record::values() gives
// them. Never reads outside `bytes`.
Result<Stream> readStream(Bytes bytes);

// The same into an existing Stream, whose record and value arrays are
// reused: a loader reading one window after another allocates only while
// they grow. On a rejection `into` holds no usable tree.
Result<void> readStream(Bytes bytes, Stream& into);

// The header and the window's own record alone, checked as readStream checks
// them: what a window says of itself (its name, its caption) without reading
// its controls. The root it gives has no children.
Result<Stream> readWindowRecord(Bytes bytes);

// The interface GUID in a stream's header, taken without reading the rest of
// the stream; nothing when the stream is too short to hold it.
std::optional<Guid> peekInterfaceGuid(Bytes bytes);

}  // namespace kestrava::forms

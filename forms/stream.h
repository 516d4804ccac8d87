#pragma once
// Window description stream: header, control records and the record tree.
//
// Layout: 93-byte header (magic FF CC 31 00, highest control id, window GUID,
// interface GUID, window type GUID, 36 reserved bytes, remaining length), then
// the records in pre-order, each followed by nesting codes (0x01 first child,
// 0x03 next sibling, 0x02 close container, 0x04 end of stream).

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "forms/bytes.h"
#include "forms/control_type.h"
#include "forms/guid.h"
#include "forms/result.h"

namespace kestrava::forms {

inline constexpr std::size_t kStreamHeaderSize = 93;

struct StreamHeader {
    std::uint8_t highestControlId = 0;
    Guid windowGuid;
    Guid interfaceGuid;
    Guid windowTypeGuid;
};

// One control record as read; every view points into the stream's bytes.
struct Record {
    std::size_t offset = 0;             // of the length field in the stream
    std::uint32_t length = 0;           // bits 0..30 of the length field
    std::uint8_t controlId = 0;
    std::optional<std::uint16_t> index; // present when bit 31 is set
    std::string_view name;
    ControlType type = ControlType::Window;
    Bytes properties;                   // between the type byte and the terminator
    std::size_t propertiesOffset = 0;   // of the first property byte in the stream
    std::vector<Record> children;       // in record order
};

struct Stream {
    StreamHeader header;
    Record root;  // the window's own record
    std::size_t recordCount() const;
    std::size_t deepestNesting() const;  // 1: controls placed directly on the window
};

// Reads the framing and, for every record, checks that its properties decode
// exactly up to its terminator. Never reads outside `bytes`.
Result<Stream> readStream(Bytes bytes);

}  // namespace kestrava::forms

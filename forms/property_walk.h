#pragma once
// Walks a record's property bytes value by value without allocating.
// readStream walks every record once to check its values, handing them to a
// sink that keeps nothing; forEachProperty hands each decoded value to its
// caller, and decodeProperties collects them. The walk is inline so that the
// sink's work is all that is done per value; rejections are built out of line.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "forms/properties.h"

namespace kestrava::forms {

// For one control type, per opcode byte: the value's Encoding plus one, or 0
// when the type has no such opcode.
using OpcodeEncodings = std::array<std::uint8_t, 256>;
inline constexpr std::size_t kTypeBytes = 0x27;  // type bytes run up to 0x26
// One table per type byte; the last, for every byte that is no type, is empty.
extern const std::array<OpcodeEncodings, kTypeBytes + 1> kOpcodeEncodings;
inline const OpcodeEncodings& opcodeEncodings(ControlType type) {
    const auto typeByte = static_cast<std::uint8_t>(type);
    return kOpcodeEncodings[typeByte < kTypeBytes ? typeByte : kTypeBytes];
}

namespace value_walk {

inline constexpr std::uint8_t kFontVersion = 1;
inline constexpr std::uint16_t kObjectHeaderLength = 24;
// A font's fields after its version byte: character set, style, weight,
// size and the name's length.
inline constexpr std::size_t kFontFixedSize = 2 + 1 + 2 + 4 + 1;
// An object header's fields after its length: data length, two time stamps
// and the reserved word.
inline constexpr std::size_t kObjectHeaderRest = 4 + 8 + 8 + 2;

constexpr std::uint8_t entry(Encoding e) { return static_cast<std::uint8_t>(e) + 1; }

inline std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
inline std::uint32_t le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline std::uint64_t le64(const std::uint8_t* p) {
    return static_cast<std::uint64_t>(le32(p)) | (static_cast<std::uint64_t>(le32(p + 4)) << 32);
}

inline ImageKind imageKindOf(const std::uint8_t* image, std::size_t size) {
    if (size >= 2 && image[0] == 0xFF && image[1] == 0xD8) return ImageKind::Jpeg;
    if (size >= 4 && image[0] == 0x00 && image[1] == 0x00 && image[2] == 0x01 && image[3] == 0x00)
        return ImageKind::Icon;
    return ImageKind::Other;
}

// The broken rules, each with its offset in the stream.
Rejection unknownOpcode(ControlType type, std::uint8_t opcode, std::size_t at);
Rejection pastEnd(ControlType type, std::uint8_t opcode, std::size_t at);
Rejection stringTerminator(ControlType type, std::uint8_t opcode, std::size_t at);
Rejection pictureTooShort(std::size_t at, std::uint32_t total);
Rejection pictureTag(std::size_t at);
Rejection pictureLength(std::size_t at, std::uint32_t imageLength, std::uint32_t expected);
Rejection fontVersion(std::size_t at, std::uint8_t version);
Rejection objectHeaderLength(std::size_t at, std::uint16_t length);
Rejection objectPastEnd(std::size_t at, std::uint32_t dataLength);

}  // namespace value_walk

// Hands every value of `bytes`, the property bytes of a control of `type`,
// to `sink(opcode, value)` in stored order, the value as its own type
// (Colour, Text ...). Returns the first broken rule, if any; the sink has
// then seen the values before the broken one. Every read is checked against
// the end before it is made, and every pass takes at least the opcode byte,
// so the walk ends inside `bytes`. `baseOffset` is the stream offset of
// bytes[0], used in rejections.
// The walk branches on each value's encoding and then steps by that
// encoding's width, rather than adding a width looked up in a table: the
// branch is predicted, so finding the next value does not wait for the
// table's load, and checking runs faster although it takes more instructions.
template <class Sink>
[[gnu::always_inline]] inline std::optional<Rejection> walkProperties(ControlType type, Bytes bytes,
                                                                      std::size_t baseOffset, Sink&& sink) {
    using namespace value_walk;
    const OpcodeEncodings& encodings = opcodeEncodings(type);
    const std::uint8_t* const start = bytes.data();
    const std::uint8_t* const end = start + bytes.size();
    const std::uint8_t* p = start;
    const auto at = [&](const std::uint8_t* q) { return baseOffset + static_cast<std::size_t>(q - start); };
    const auto left = [&] { return static_cast<std::size_t>(end - p); };

    while (p != end) {
        const std::uint8_t* const opcodeAt = p;
        const std::uint8_t opcode = *p++;
        const std::uint8_t encoding = encodings[opcode];
        if (encoding > entry(Encoding::ObjectData)) __builtin_unreachable();  // the table holds no more
        switch (encoding) {
            case entry(Encoding::Colour):
                if (left() < 4) return pastEnd(type, opcode, at(p));
                sink(opcode, Colour{le32(p)});
                p += 4;
                break;
            case entry(Encoding::ControlRect):
                if (left() < 8) return pastEnd(type, opcode, at(p));
                sink(opcode, ControlRect{static_cast<std::int16_t>(le16(p)),
                                         static_cast<std::int16_t>(le16(p + 2)),
                                         static_cast<std::int16_t>(le16(p + 4)),
                                         static_cast<std::int16_t>(le16(p + 6))});
                p += 8;
                break;
            case entry(Encoding::WindowRect):
                if (left() < 16) return pastEnd(type, opcode, at(p));
                sink(opcode, WindowRect{static_cast<std::int32_t>(le32(p)),
                                        static_cast<std::int32_t>(le32(p + 4)),
                                        static_cast<std::int32_t>(le32(p + 8)),
                                        static_cast<std::int32_t>(le32(p + 12))});
                p += 16;
                break;
            case entry(Encoding::OnOff):
                if (left() < 1) return pastEnd(type, opcode, at(p));
                sink(opcode, OnOff{*p});
                p += 1;
                break;
            case entry(Encoding::Small):
                if (left() < 1) return pastEnd(type, opcode, at(p));
                sink(opcode, Small{*p});
                p += 1;
                break;
            case entry(Encoding::Number16):
                if (left() < 2) return pastEnd(type, opcode, at(p));
                sink(opcode, Number16{le16(p)});
                p += 2;
                break;
            case entry(Encoding::String): {
                // u16 n, n bytes, a zero byte.
                const std::uint8_t* const valueAt = p;
                if (left() < 2) return pastEnd(type, opcode, at(valueAt));
                const std::size_t n = le16(p);
                p += 2;
                if (n > left()) return pastEnd(type, opcode, at(valueAt));
                const std::uint8_t* const text = p;
                p += n;
                if (left() < 1) return pastEnd(type, opcode, at(p));
                if (*p != 0) return stringTerminator(type, opcode, at(p));
                ++p;
                sink(opcode, Text{Bytes(text, n)});
                break;
            }
            case entry(Encoding::Picture): {
                // u32 total, 6C 74 00 00, u32 total - 8, the image.
                const std::uint8_t* const valueAt = p;
                if (left() < 4) return pastEnd(type, opcode, at(valueAt));
                const std::uint32_t total = le32(p);
                p += 4;
                if (total > left()) return pastEnd(type, opcode, at(valueAt));
                if (total < 8) return pictureTooShort(at(valueAt), total);
                if (p[0] != 0x6C || p[1] != 0x74 || p[2] != 0x00 || p[3] != 0x00) return pictureTag(at(p));
                const std::uint32_t imageLength = le32(p + 4);
                if (imageLength != total - 8) return pictureLength(at(p + 4), imageLength, total - 8);
                const std::uint8_t* const image = p + 8;
                p += total;
                sink(opcode, Picture{imageKindOf(image, imageLength), Bytes(image, imageLength)});
                break;
            }
            case entry(Encoding::Font): {
                // Version 1, character set, style, weight, size, name length, name.
                if (left() < 1) return pastEnd(type, opcode, at(p));
                if (*p != kFontVersion) return fontVersion(at(p), *p);
                ++p;
                if (left() < kFontFixedSize) return pastEnd(type, opcode, at(p));
                const std::uint8_t* const fields = p;
                p += kFontFixedSize;
                const std::size_t nameLength = fields[9];
                if (nameLength > left()) return pastEnd(type, opcode, at(p));
                const std::uint8_t* const name = p;
                p += nameLength;
                sink(opcode, Font{le16(fields), fields[2], le16(fields + 3), le32(fields + 5),
                                  asChars(Bytes(name, nameLength))});
                break;
            }
            case entry(Encoding::ObjectData): {
                // u16 header length 24, u32 data length, two FILETIMEs, u16, the data.
                if (left() < 2) return pastEnd(type, opcode, at(p));
                if (const std::uint16_t headerLength = le16(p); headerLength != kObjectHeaderLength)
                    return objectHeaderLength(at(p), headerLength);
                p += 2;
                if (left() < kObjectHeaderRest) return pastEnd(type, opcode, at(p));
                const std::uint8_t* const fields = p;
                p += kObjectHeaderRest;
                const std::uint32_t dataLength = le32(fields);
                if (dataLength > left()) return objectPastEnd(at(p), dataLength);
                const std::uint8_t* const data = p;
                p += dataLength;
                sink(opcode, ObjectData{le64(fields + 4), le64(fields + 12), le16(fields + 20),
                                        Bytes(data, dataLength)});
                break;
            }
            default:
                return unknownOpcode(type, opcode, at(opcodeAt));
        }
    }
    return std::nullopt;
}

// Calls f(const Property&) for every value of `bytes` in stored order;
// nothing is allocated.
template <class F>
[[gnu::always_inline]] inline std::optional<Rejection> forEachProperty(ControlType type, Bytes bytes, std::size_t baseOffset, F&& f) {
    return walkProperties(type, bytes, baseOffset,
                          [&](std::uint8_t opcode, const auto& value) { f(Property{opcode, value}); });
}

// Checks every value of `bytes` without producing any.
[[gnu::always_inline]] inline std::optional<Rejection> checkProperties(ControlType type, Bytes bytes, std::size_t baseOffset) {
    return walkProperties(type, bytes, baseOffset, [](std::uint8_t, const auto&) {});
}

}  // namespace kestrava::forms

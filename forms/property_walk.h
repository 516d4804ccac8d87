// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Walks a record's property bytes value by value without allocating.
// readStream walks every record once, keeping each value as it is checked.
// The walk is inline so that the sink's work is all that is done per value;
// rejections are built out of line.

#include <array>
#include <cstdint>

#include "base/bytes.h"
#include "base/image_kind.h"
#include "base/object_header.h"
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

// A picture: u32 total, then its head (the tag 6C 74 00 00, read as a u32,
// and the image's length), then the image.
namespace picture {
inline constexpr std::uint32_t kTag = 0x0000746C;
inline constexpr std::size_t kTagField = 0;     // u32
inline constexpr std::size_t kImageLength = 4;  // u32
inline constexpr std::uint32_t kHeadSize = 8;
}  // namespace picture
// A font: its version byte, then these fields by offset after it, then the name.
namespace font {
inline constexpr std::uint8_t kVersion = 1;
inline constexpr std::size_t kCharset = 0;     // u16
inline constexpr std::size_t kStyle = 2;       // u8
inline constexpr std::size_t kWeight = 3;      // u16
inline constexpr std::size_t kSize = 5;        // u32, points x 10,000
inline constexpr std::size_t kNameLength = 9;  // u8
inline constexpr std::size_t kFixedSize = 10;
}  // namespace font

constexpr std::uint8_t entry(Encoding e) { return static_cast<std::uint8_t>(e) + 1; }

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
[[gnu::always_inline]] inline Result<void> walkProperties(ControlType type, Bytes bytes, std::size_t baseOffset,
                                                          Sink&& sink) {
    using namespace value_walk;
    const OpcodeEncodings& encodings = opcodeEncodings(type);
    ByteReader in(bytes, baseOffset);

    while (!in.atEnd()) {
        const std::uint8_t* const opcodeAt = in.position();
        std::uint8_t opcode = 0;
        in.u8(opcode);
        const std::uint8_t encoding = encodings[opcode];
        if (encoding > entry(Encoding::ObjectData)) __builtin_unreachable();  // the table holds no more
        // Where the value starts, for rejections.
        const auto valueAt = [&, at = in.position()] { return in.offsetOf(at); };
        ByteReader::Fields f;
        switch (encoding) {
            case entry(Encoding::Colour): {
                std::uint32_t bgr;
                if (!in.u32(bgr)) return pastEnd(type, opcode, valueAt());
                sink(opcode, Colour{bgr});
                break;
            }
            case entry(Encoding::ControlRect):
                if (!in.fields(8, f)) return pastEnd(type, opcode, valueAt());
                sink(opcode, ControlRect{static_cast<std::int16_t>(f.u16(0)), static_cast<std::int16_t>(f.u16(2)),
                                         static_cast<std::int16_t>(f.u16(4)), static_cast<std::int16_t>(f.u16(6))});
                break;
            case entry(Encoding::WindowRect):
                if (!in.fields(16, f)) return pastEnd(type, opcode, valueAt());
                sink(opcode, WindowRect{static_cast<std::int32_t>(f.u32(0)), static_cast<std::int32_t>(f.u32(4)),
                                        static_cast<std::int32_t>(f.u32(8)), static_cast<std::int32_t>(f.u32(12))});
                break;
            case entry(Encoding::OnOff): {
                std::uint8_t raw;
                if (!in.u8(raw)) return pastEnd(type, opcode, valueAt());
                sink(opcode, OnOff{raw});
                break;
            }
            case entry(Encoding::Small): {
                std::uint8_t value;
                if (!in.u8(value)) return pastEnd(type, opcode, valueAt());
                sink(opcode, Small{value});
                break;
            }
            case entry(Encoding::Number16): {
                std::uint16_t value;
                if (!in.u16(value)) return pastEnd(type, opcode, valueAt());
                sink(opcode, Number16{value});
                break;
            }
            case entry(Encoding::String): {
                // u16 n, n bytes, a zero byte.
                std::uint16_t n;
                Bytes text;
                if (!in.u16(n) || !in.bytes(n, text)) return pastEnd(type, opcode, valueAt());
                std::uint8_t zero;
                if (!in.u8(zero)) return pastEnd(type, opcode, in.offset());
                if (zero != 0) return stringTerminator(type, opcode, in.offset() - 1);
                sink(opcode, Text{text});
                break;
            }
            case entry(Encoding::Picture): {
                // u32 total, 6C 74 00 00, u32 total - 8, the image.
                std::uint32_t total;
                if (!in.u32(total) || total > in.left()) return pastEnd(type, opcode, valueAt());
                if (total < picture::kHeadSize) return pictureTooShort(valueAt(), total);
                const std::size_t tagAt = in.offset();
                in.fields(picture::kHeadSize, f);
                if (f.u32(picture::kTagField) != picture::kTag) return pictureTag(tagAt);
                const std::uint32_t imageLength = f.u32(picture::kImageLength);
                if (imageLength != total - picture::kHeadSize)
                    return pictureLength(tagAt + picture::kImageLength, imageLength, total - picture::kHeadSize);
                Bytes image;
                in.bytes(imageLength, image);
                sink(opcode, Picture{imageKindOf(image), image});
                break;
            }
            case entry(Encoding::Font): {
                // Version 1, character set, style, weight, size, name length, name.
                std::uint8_t version;
                if (!in.u8(version)) return pastEnd(type, opcode, in.offset());
                if (version != font::kVersion) return fontVersion(in.offset() - 1, version);
                if (!in.fields(font::kFixedSize, f)) return pastEnd(type, opcode, in.offset());
                Bytes name;
                if (!in.bytes(f.u8(font::kNameLength), name)) return pastEnd(type, opcode, in.offset());
                sink(opcode, Font{f.u16(font::kCharset), f.u8(font::kStyle), f.u16(font::kWeight), f.u32(font::kSize),
                                  asChars(name)});
                break;
            }
            case entry(Encoding::ObjectData): {
                // u16 header length 24, u32 data length, two FILETIMEs, u16, the data.
                std::uint16_t headerLength;
                if (!in.u16(headerLength)) return pastEnd(type, opcode, valueAt());
                if (headerLength != object_header::kSize) return objectHeaderLength(valueAt(), headerLength);
                if (!in.fields(object_header::kRest, f)) return pastEnd(type, opcode, in.offset());
                const std::uint32_t dataLength = f.u32(object_header::kDataLength);
                Bytes data;
                if (!in.bytes(dataLength, data)) return objectPastEnd(in.offset(), dataLength);
                sink(opcode, ObjectData{f.u64(object_header::kFirstTime), f.u64(object_header::kSecondTime),
                                        f.u16(object_header::kReserved), data});
                break;
            }
            default:
                return unknownOpcode(type, opcode, in.offsetOf(opcodeAt));
        }
    }
    return {};
}

}  // namespace kestrava::forms

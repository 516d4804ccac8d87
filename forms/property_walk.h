// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Walks a record's property bytes value by value without allocating.
// readStream walks every record once, keeping each value as it is checked.
// The walk is inline so that the sink's work is all that is done per value;
// rejections are built out of line.

#include <array>
#include <cstdint>

#include "base/cursor.h"
#include "base/image_kind.h"
#include "base/object_header.h"
#include "forms/properties.h"
#include "forms/rules.h"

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

// The rectangles: left, top, width and height, as i16 for a control and
// as i32 for a window.
namespace control_rect {
inline constexpr std::size_t kLeft = 0, kTop = 2, kWidth = 4, kHeight = 6;
inline constexpr std::size_t kSize = 8;
}  // namespace control_rect
namespace window_rect {
inline constexpr std::size_t kLeft = 0, kTop = 4, kWidth = 8, kHeight = 12;
inline constexpr std::size_t kSize = 16;
}  // namespace window_rect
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
Rejection pastEnd(ControlType type, std::uint8_t opcode, ReadFault fault);
Rejection stringTerminator(ControlType type, std::uint8_t opcode, std::size_t at);
Rejection pictureTooShort(std::size_t at, std::uint32_t total);
Rejection pictureTag(std::size_t at);
Rejection pictureLength(std::size_t at, std::uint32_t imageLength, std::uint32_t expected);
Rejection fontVersion(std::size_t at, std::uint8_t version);
Rejection objectHeaderLength(std::size_t at, std::uint16_t length);
Rejection objectPastEnd(ReadFault fault, std::uint32_t dataLength);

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
    Cursor in(bytes, baseOffset);
    constexpr std::string_view kPastEnd = rule::kValuePastEnd;

    while (!in.atEnd()) {
        const std::uint8_t* const opcodeAt = in.position();
        const std::uint8_t opcode = in.u8(kPastEnd);  // there is a byte left
        const std::uint8_t encoding = encodings[opcode];
        if (encoding > entry(Encoding::ObjectData)) __builtin_unreachable();  // the table holds no more
        // Where the value starts, for rejections.
        const auto valueAt = [&, at = in.position()] { return in.offsetOf(at); };
        switch (encoding) {
            case entry(Encoding::Colour): {
                const std::uint32_t bgr = in.u32(kPastEnd);
                if (!in) return pastEnd(type, opcode, in.fault());
                sink(opcode, Colour{bgr});
                break;
            }
            case entry(Encoding::ControlRect): {
                using namespace control_rect;
                const Cursor::Fields f = in.fields<kSize>(kPastEnd);
                if (!in) return pastEnd(type, opcode, in.fault());
                const auto i16 = [&](std::size_t k) { return static_cast<std::int16_t>(f.u16(k)); };
                sink(opcode, ControlRect{i16(kLeft), i16(kTop), i16(kWidth), i16(kHeight)});
                break;
            }
            case entry(Encoding::WindowRect): {
                using namespace window_rect;
                const Cursor::Fields f = in.fields<kSize>(kPastEnd);
                if (!in) return pastEnd(type, opcode, in.fault());
                const auto i32 = [&](std::size_t k) { return static_cast<std::int32_t>(f.u32(k)); };
                sink(opcode, WindowRect{i32(kLeft), i32(kTop), i32(kWidth), i32(kHeight)});
                break;
            }
            case entry(Encoding::OnOff): {
                const std::uint8_t raw = in.u8(kPastEnd);
                if (!in) return pastEnd(type, opcode, in.fault());
                sink(opcode, OnOff{raw});
                break;
            }
            case entry(Encoding::Small): {
                const std::uint8_t value = in.u8(kPastEnd);
                if (!in) return pastEnd(type, opcode, in.fault());
                sink(opcode, Small{value});
                break;
            }
            case entry(Encoding::Number16): {
                const std::uint16_t value = in.u16(kPastEnd);
                if (!in) return pastEnd(type, opcode, in.fault());
                sink(opcode, Number16{value});
                break;
            }
            case entry(Encoding::String): {
                // u16 n, n bytes, a zero byte.
                const std::uint16_t n = in.u16(kPastEnd);
                const Bytes text = in.bytes(n, kPastEnd, valueAt());
                const std::uint8_t zero = in.u8(kPastEnd);
                if (!in) return pastEnd(type, opcode, in.fault());
                if (zero != 0) return stringTerminator(type, opcode, in.offset() - 1);
                sink(opcode, Text{text});
                break;
            }
            case entry(Encoding::Picture): {
                // u32 total, then that many bytes: 6C 74 00 00, u32 total - 8, the image.
                const std::uint32_t total = in.u32(kPastEnd);
                const Bytes whole = in.bytes(total, kPastEnd, valueAt());
                if (!in) return pastEnd(type, opcode, in.fault());
                if (total < picture::kHeadSize) return pictureTooShort(valueAt(), total);
                Cursor value(whole, in.offsetOf(whole.data()));
                const Cursor::Fields head = value.fields<picture::kHeadSize>(kPastEnd);  // total holds it
                if (head.u32(picture::kTagField) != picture::kTag) return pictureTag(value.offsetOf(whole.data()));
                const std::uint32_t imageLength = head.u32(picture::kImageLength);
                if (imageLength != value.left())
                    return pictureLength(value.offsetOf(whole.data()) + picture::kImageLength, imageLength,
                                         total - picture::kHeadSize);
                const Bytes image = value.bytes(imageLength, kPastEnd);  // the rest of the value
                sink(opcode, Picture{imageKindOf(image), image});
                break;
            }
            case entry(Encoding::Font): {
                // Version 1, character set, style, weight, size, name length, name.
                const std::uint8_t version = in.u8(kPastEnd);
                if (!in) return pastEnd(type, opcode, in.fault());
                if (version != font::kVersion) return fontVersion(in.offset() - 1, version);
                const Cursor::Fields f = in.fields<font::kFixedSize>(kPastEnd);
                const Bytes name = in.bytes(f.u8(font::kNameLength), kPastEnd);
                if (!in) return pastEnd(type, opcode, in.fault());
                sink(opcode, Font{f.u16(font::kCharset), f.u8(font::kStyle), f.u16(font::kWeight), f.u32(font::kSize),
                                  asChars(name)});
                break;
            }
            case entry(Encoding::ObjectData): {
                // u16 header length 24, u32 data length, two FILETIMEs, u16, the data.
                const std::uint16_t headerLength = in.u16(kPastEnd);
                if (!in) return pastEnd(type, opcode, in.fault());
                if (headerLength != object_header::kSize) return objectHeaderLength(valueAt(), headerLength);
                const Cursor::Fields f = in.fields<object_header::kRest>(kPastEnd);
                if (!in) return pastEnd(type, opcode, in.fault());
                const std::uint32_t dataLength = f.u32(object_header::kDataLength);
                const Bytes data = in.bytes(dataLength, kPastEnd);
                if (!in) return objectPastEnd(in.fault(), dataLength);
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

/*
 * Decodes a record's property bytes, where each value is an opcode byte followed by a value laid
 * out by the Encoding that the control type's table gives that opcode. One template walk serves
 * both checking and decoding: checkProperties only steps over values, while appendProperties,
 * decodePropertiesInto and decodeProperties also collect them. The walk stops at the first broken
 * rule and returns a Rejection holding the rule's name, the stream offset (baseOffset plus the
 * position within `bytes`) and a message. Success means every byte was taken by whole values.
 */
#include "forms/property_reader.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "forms/rules.h"

namespace kestrava::forms {
namespace {

// Compared byte by byte with the four bytes that follow a picture's total.
constexpr std::uint8_t kPictureTag[4] = {0x6C, 0x74, 0x00, 0x00};
// The only font version accepted; any other value is rejected at the version byte.
constexpr std::uint8_t kFontVersion = 1;
// The header's length field counts itself: its 2 bytes plus the 22 of kObjectHeaderRest make 24.
constexpr std::uint16_t kObjectHeaderLength = 24;
// A font's fields after its version byte: character set, style, weight,
// size and the name's length.
constexpr std::size_t kFontFixedSize = 2 + 1 + 2 + 4 + 1;
// An object header's fields after its length: data length, two time stamps
// and the reserved word.
constexpr std::size_t kObjectHeaderRest = 4 + 8 + 8 + 2;

// The encoding table stores an Encoding of value k as k + 1, so 0 can mean "no such opcode"; the
// walk's case labels compare against this shifted value.
constexpr std::uint8_t entry(Encoding e) { return static_cast<std::uint8_t>(e) + 1; }

// Little-endian: the bytes 34 12 give 0x1234.
std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint64_t le64(const std::uint8_t* p) {
    // The first four bytes are the low half, so eight bytes are read as two little-endian u32
    // values.
    return static_cast<std::uint64_t>(le32(p)) | (static_cast<std::uint64_t>(le32(p + 4)) << 32);
}

// Each leading-byte test first checks the size, so a short image is never read past its end; an
// empty or unrecognised image gives Other.
ImageKind imageKindOf(Bytes image) {
    if (image.size() >= 2 && image[0] == 0xFF && image[1] == 0xD8) return ImageKind::Jpeg;
    if (image.size() >= 4 && image[0] == 0x00 && image[1] == 0x00 && image[2] == 0x01 && image[3] == 0x00)
        return ImageKind::Icon;
    return ImageKind::Other;
}

std::string hexByte(std::uint8_t b) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // High nibble, then low nibble: 0x2D gives "0x2D".
    return {'0', 'x', kDigits[b >> 4], kDigits[b & 0x0F]};
}

std::string propertyName(ControlType type, std::uint8_t opcode) {
    const PropertyInfo* info = findProperty(type, opcode);
    // Falls back to the opcode in hex, so a message can still name an opcode that the type lacks.
    return info ? std::string(info->name) : hexByte(opcode);
}

// Rejections are built only when a rule is broken; keeping them out of line
// keeps the walk below small.
[[gnu::cold, gnu::noinline]] Rejection unknownOpcode(ControlType type, std::uint8_t opcode, std::size_t at) {
    return reject(std::string(rule::kUnknownOpcode), at,
                  "opcode " + hexByte(opcode) + " is not a property of a " + std::string(controlTypeName(type)));
}

[[gnu::cold, gnu::noinline]] Rejection pastEnd(ControlType type, std::uint8_t opcode, std::size_t at) {
    return reject(std::string(rule::kValuePastEnd), at,
                  "value of " + propertyName(type, opcode) + " reaches past the record's terminator");
}

[[gnu::cold, gnu::noinline]] Rejection broken(std::string_view rule, std::size_t at, std::string detail) {
    return reject(std::string(rule), at, std::move(detail));
}

// One walk for both uses: with Keep every value is appended to `out`,
// without it each is only checked and stepped over. Every read is checked
// against the end before it is made, and every pass takes at least the
// opcode byte, so the walk ends inside `bytes`.
template <bool Keep>
std::optional<Rejection> walkValues(ControlType type, Bytes bytes, std::size_t baseOffset,
                                    std::vector<Property>* out) {
    // Gives one row of 256 entries for the type; a type byte with no table gets an all-zero row,
    // so each of its opcodes falls to the default case.
    const OpcodeEncodings& encodings = opcodeEncodings(type);
    const std::uint8_t* const start = bytes.data();
    const std::uint8_t* const end = start + bytes.size();
    const std::uint8_t* p = start;
    // Turns a pointer into a stream offset: with baseOffset 100, a pointer at start + 5 gives 105.
    const auto at = [&](const std::uint8_t* q) { return baseOffset + static_cast<std::size_t>(q - start); };
    const auto left = [&] { return static_cast<std::size_t>(end - p); };
    // Compiles to nothing when Keep is false, which is why `out` may then be null.
    const auto keep = [&](std::uint8_t opcode, const Value& value) {
        if constexpr (Keep) out->push_back(Property{opcode, value});
    };

    // Every case checks left() before it reads or advances, so p stops exactly at end and never
    // passes it.
    while (p != end) {
        const std::uint8_t* const opcodeAt = p;
        const std::uint8_t opcode = *p++;
        switch (encodings[opcode]) {
            case entry(Encoding::Colour):
                // The length check comes before the read, and the rejection points at the value's
                // first byte, just after the opcode.
                if (left() < 4) return pastEnd(type, opcode, at(p));
                keep(opcode, Colour{le32(p)});
                p += 4;
                break;
            case entry(Encoding::ControlRect):
                if (left() < 8) return pastEnd(type, opcode, at(p));
                // Each u16 is cast to int16 to restore the sign: the bytes FF FF give -1.
                keep(opcode, ControlRect{static_cast<std::int16_t>(le16(p)), static_cast<std::int16_t>(le16(p + 2)),
                                         static_cast<std::int16_t>(le16(p + 4)),
                                         static_cast<std::int16_t>(le16(p + 6))});
                p += 8;
                break;
            case entry(Encoding::WindowRect):
                if (left() < 16) return pastEnd(type, opcode, at(p));
                keep(opcode, WindowRect{static_cast<std::int32_t>(le32(p)), static_cast<std::int32_t>(le32(p + 4)),
                                        static_cast<std::int32_t>(le32(p + 8)),
                                        static_cast<std::int32_t>(le32(p + 12))});
                p += 16;
                break;
            case entry(Encoding::OnOff):
                if (left() < 1) return pastEnd(type, opcode, at(p));
                keep(opcode, OnOff{*p});
                p += 1;
                break;
            case entry(Encoding::Small):
                if (left() < 1) return pastEnd(type, opcode, at(p));
                keep(opcode, Small{*p});
                p += 1;
                break;
            case entry(Encoding::Number16):
                if (left() < 2) return pastEnd(type, opcode, at(p));
                keep(opcode, Number16{le16(p)});
                p += 2;
                break;
            case entry(Encoding::String): {
                // u16 n, n bytes, a zero byte.
                const std::uint8_t* const valueAt = p;
                if (left() < 2) return pastEnd(type, opcode, at(valueAt));
                const std::size_t n = le16(p);
                p += 2;
                // The text must fit in what is left: n = 5 with 4 bytes left is rejected at the
                // length field.
                if (n > left()) return pastEnd(type, opcode, at(valueAt));
                const Bytes text(p, n);
                p += n;
                // When the text runs exactly to the end, the missing zero byte is reported as past
                // the end at the position where it was expected.
                if (left() < 1) return pastEnd(type, opcode, at(p));
                // A byte that is present but not zero breaks a different rule, reported at that
                // byte.
                if (*p != 0)
                    return broken(rule::kStringTerminator, at(p),
                                  propertyName(type, opcode) + " is not followed by a zero byte");
                ++p;
                keep(opcode, Text{text});
                break;
            }
            case entry(Encoding::Picture): {
                // u32 total, 6C 74 00 00, u32 total - 8, the image.
                const std::uint8_t* const valueAt = p;
                if (left() < 4) return pastEnd(type, opcode, at(valueAt));
                const std::uint32_t total = le32(p);
                p += 4;
                // total counts everything after its own field: tag, length and image. It is
                // checked against what is left before it is checked against 8, so a value that
                // overruns the record is reported as past the end first.
                if (total > left()) return pastEnd(type, opcode, at(valueAt));
                // Fewer than 8 bytes cannot hold the tag and the image length, and both are read
                // only after this check.
                if (total < 8)
                    return broken(rule::kPictureLength, at(valueAt),
                                  "picture of " + std::to_string(total) + " bytes cannot hold its tag and length");
                if (!std::equal(p, p + 4, std::begin(kPictureTag)))
                    return broken(rule::kPictureTag, at(p), "picture lacks the bytes 6C 74 00 00");
                const std::uint32_t imageLength = le32(p + 4);
                // For total 108 the image length must be 100, which makes the image end exactly
                // where total ends.
                if (imageLength != total - 8)
                    return broken(rule::kPictureLength, at(p + 4),
                                  "image length " + std::to_string(imageLength) + " is not " +
                                      std::to_string(total - 8));
                const Bytes image(p + 8, imageLength);
                // One step past both head and image, since total = 8 + imageLength.
                p += total;
                keep(opcode, Picture{imageKindOf(image), image});
                break;
            }
            case entry(Encoding::Font): {
                // Version 1, character set, style, weight, size, name length, name.
                if (left() < 1) return pastEnd(type, opcode, at(p));
                // The version is checked before the fixed fields are bounds-checked, so a wrong
                // version is reported at its own byte even in a short record.
                if (*p != kFontVersion)
                    return broken(rule::kFontVersion, at(p), "font version " + std::to_string(*p));
                ++p;
                if (left() < kFontFixedSize) return pastEnd(type, opcode, at(p));
                const std::uint8_t* const fields = p;
                p += kFontFixedSize;
                // The name length sits at offset 9, after the character set (2), style (1), weight
                // (2) and size (4).
                const std::size_t nameLength = fields[9];
                if (nameLength > left()) return pastEnd(type, opcode, at(p));
                const Bytes name(p, nameLength);
                p += nameLength;
                // The character set, style, weight and size are taken from offsets 0, 2, 3 and 5
                // of the fixed fields.
                keep(opcode, Font{le16(fields), fields[2], le16(fields + 3), le32(fields + 5), asChars(name)});
                break;
            }
            case entry(Encoding::ObjectData): {
                // u16 header length 24, u32 data length, two FILETIMEs, u16, the data.
                if (left() < 2) return pastEnd(type, opcode, at(p));
                // The length field is checked before the other header fields are bounds-checked,
                // so a wrong length is reported at that field.
                if (const std::uint16_t headerLength = le16(p); headerLength != kObjectHeaderLength)
                    return broken(rule::kObjectHeaderLength, at(p),
                                  "object header length " + std::to_string(headerLength));
                p += 2;
                if (left() < kObjectHeaderRest) return pastEnd(type, opcode, at(p));
                const std::uint8_t* const fields = p;
                p += kObjectHeaderRest;
                const std::uint32_t dataLength = le32(fields);
                // An overrun of the data is reported at the first data byte, under the
                // past-the-end rule, with the data length in the message.
                if (dataLength > left())
                    return broken(rule::kValuePastEnd, at(p),
                                  std::to_string(dataLength) + "-byte object reaches past the terminator");
                const Bytes data(p, dataLength);
                p += dataLength;
                // The time stamps are at offsets 4 and 12 and the reserved word at 20, after the
                // 4-byte data length.
                keep(opcode, ObjectData{le64(fields + 4), le64(fields + 12), le16(fields + 20), data});
                break;
            }
            default:
                // Reported at the opcode byte itself rather than at the value, since the opcode
                // alone is what is unknown.
                return unknownOpcode(type, opcode, at(opcodeAt));
        }
    }
    // Reached only when every byte was taken by whole values; empty `bytes` returns here at once.
    return std::nullopt;
}

}  // namespace

std::optional<Rejection> checkProperties(ControlType type, Bytes bytes, std::size_t baseOffset) {
    // Check-only walk: nothing is collected, so no output vector is needed.
    return walkValues<false>(type, bytes, baseOffset, nullptr);
}

std::optional<Rejection> appendProperties(ControlType type, Bytes bytes, std::size_t baseOffset,
                                          std::vector<Property>& out) {
    // On a rejection `out` keeps every value decoded before the broken one.
    return walkValues<true>(type, bytes, baseOffset, &out);
}

std::optional<Rejection> decodePropertiesInto(ControlType type, Bytes bytes, std::size_t baseOffset,
                                              std::vector<Property>& out) {
    // Clearing first makes `out` hold only this record's values; after a rejection it holds those
    // before the broken value.
    out.clear();
    return appendProperties(type, bytes, baseOffset, out);
}

Result<std::vector<Property>> decodeProperties(ControlType type, Bytes bytes, std::size_t baseOffset) {
    std::vector<Property> properties;
    properties.reserve(propertyTable(type).size());  // no record of this program stores more than its table
    // On a broken rule the rejection is returned instead of the list, so partly decoded values are
    // dropped.
    if (auto rejection = appendProperties(type, bytes, baseOffset, properties)) return *std::move(rejection);
    return properties;
}

}  // namespace kestrava::forms

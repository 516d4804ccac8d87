#include "forms/property_reader.h"

#include <string>

#include "forms/rules.h"

namespace kestrava::forms {
namespace {

constexpr std::uint8_t kPictureTag[4] = {0x6C, 0x74, 0x00, 0x00};
constexpr std::uint8_t kFontVersion = 1;
constexpr std::uint16_t kObjectHeaderLength = 24;

ImageKind imageKindOf(Bytes image) {
    if (image.size() >= 2 && image[0] == 0xFF && image[1] == 0xD8) return ImageKind::Jpeg;
    if (image.size() >= 4 && image[0] == 0x00 && image[1] == 0x00 && image[2] == 0x01 && image[3] == 0x00)
        return ImageKind::Icon;
    return ImageKind::Other;
}

// Width of the encodings whose width never varies; 0 for the others.
constexpr std::size_t fixedWidth(Encoding e) {
    switch (e) {
        case Encoding::Colour: return 4;
        case Encoding::ControlRect: return 8;
        case Encoding::WindowRect: return 16;
        case Encoding::OnOff: return 1;
        case Encoding::Small: return 1;
        case Encoding::Number16: return 2;
        default: return 0;
    }
}

// A read position inside one record's property bytes. Every take is checked
// against the end before the position moves.
class Cursor {
public:
    Cursor(Bytes bytes, std::size_t baseOffset) : bytes_(bytes), base_(baseOffset) {}

    bool atEnd() const { return pos_ == bytes_.size(); }
    std::size_t remaining() const { return bytes_.size() - pos_; }
    std::size_t offset() const { return base_ + pos_; }

    std::optional<Bytes> take(std::size_t n) {
        if (n > remaining()) return std::nullopt;
        Bytes part = bytes_.subspan(pos_, n);
        pos_ += n;
        return part;
    }
    bool skip(std::size_t n) {
        if (n > remaining()) return false;
        pos_ += n;
        return true;
    }
    std::optional<std::uint8_t> u8() { auto v = readU8(bytes_, pos_); if (v) pos_ += 1; return v; }
    std::optional<std::uint16_t> u16() { auto v = readU16(bytes_, pos_); if (v) pos_ += 2; return v; }
    std::optional<std::uint32_t> u32() { auto v = readU32(bytes_, pos_); if (v) pos_ += 4; return v; }
    std::optional<std::uint64_t> u64() { auto v = readU64(bytes_, pos_); if (v) pos_ += 8; return v; }

private:
    Bytes bytes_;
    std::size_t base_;
    std::size_t pos_ = 0;
};

// Each reader below sets `value` and returns nothing, or returns the broken rule.
using Outcome = std::optional<Rejection>;

Rejection pastEnd(std::size_t at, const PropertyInfo& info) {
    return reject(std::string(rule::kValuePastEnd), at,
                  "value of " + std::string(info.name) + " reaches past the record's terminator");
}

Outcome readString(Cursor& c, const PropertyInfo& info, Value& value) {
    const std::size_t start = c.offset();
    auto n = c.u16();
    if (!n) return pastEnd(start, info);
    auto text = c.take(*n);
    if (!text) return pastEnd(start, info);
    const std::size_t zeroAt = c.offset();
    auto zero = c.u8();
    if (!zero) return pastEnd(zeroAt, info);
    if (*zero != 0) return reject(std::string(rule::kStringTerminator), zeroAt,
                                  std::string(info.name) + " is not followed by a zero byte");
    value = Text{*text};
    return std::nullopt;
}

Outcome readPicture(Cursor& c, const PropertyInfo& info, Value& value) {
    const std::size_t start = c.offset();
    auto total = c.u32();
    if (!total || *total > c.remaining()) return pastEnd(start, info);
    if (*total < 8) return reject(std::string(rule::kPictureLength), start,
                                  "picture of " + std::to_string(*total) + " bytes cannot hold its tag and length");
    const std::size_t tagAt = c.offset();
    Bytes tag = *c.take(4);
    if (!std::equal(tag.begin(), tag.end(), std::begin(kPictureTag)))
        return reject(std::string(rule::kPictureTag), tagAt, "picture lacks the bytes 6C 74 00 00");
    const std::size_t lengthAt = c.offset();
    const std::uint32_t imageLength = *c.u32();
    if (imageLength != *total - 8)
        return reject(std::string(rule::kPictureLength), lengthAt,
                      "image length " + std::to_string(imageLength) + " is not " + std::to_string(*total - 8));
    Bytes image = *c.take(imageLength);
    value = Picture{imageKindOf(image), image};
    return std::nullopt;
}

Outcome readFont(Cursor& c, const PropertyInfo& info, Value& value) {
    const std::size_t versionAt = c.offset();
    auto version = c.u8();
    if (!version) return pastEnd(versionAt, info);
    if (*version != kFontVersion)
        return reject(std::string(rule::kFontVersion), versionAt, "font version " + std::to_string(*version));
    auto charset = c.u16();
    auto style = c.u8();
    auto weight = c.u16();
    auto size = c.u32();
    auto nameLength = c.u8();
    if (!charset || !style || !weight || !size || !nameLength) return pastEnd(c.offset(), info);
    auto name = c.take(*nameLength);
    if (!name) return pastEnd(c.offset(), info);
    value = Font{*charset, *style, *weight, *size, asChars(*name)};
    return std::nullopt;
}

Outcome readObjectData(Cursor& c, const PropertyInfo& info, Value& value) {
    const std::size_t headerAt = c.offset();
    auto headerLength = c.u16();
    if (!headerLength) return pastEnd(headerAt, info);
    if (*headerLength != kObjectHeaderLength)
        return reject(std::string(rule::kObjectHeaderLength), headerAt,
                      "object header length " + std::to_string(*headerLength));
    auto dataLength = c.u32();
    auto firstTime = c.u64();
    auto secondTime = c.u64();
    auto reserved = c.u16();
    if (!dataLength || !firstTime || !secondTime || !reserved) return pastEnd(c.offset(), info);
    const std::size_t dataAt = c.offset();
    auto data = c.take(*dataLength);
    if (!data) return reject(std::string(rule::kValuePastEnd), dataAt,
                             std::to_string(*dataLength) + "-byte object reaches past the terminator");
    value = ObjectData{*firstTime, *secondTime, *reserved, *data};
    return std::nullopt;
}

Outcome readFixed(Cursor& c, const PropertyInfo& info, Value& value) {
    const std::size_t start = c.offset();
    auto raw = c.take(fixedWidth(info.encoding));
    if (!raw) return pastEnd(start, info);
    auto u16 = [&](std::size_t at) { return *readU16(*raw, at); };
    auto u32 = [&](std::size_t at) { return *readU32(*raw, at); };
    switch (info.encoding) {
        case Encoding::Colour: value = Colour{u32(0)}; break;
        case Encoding::ControlRect:
            value = ControlRect{static_cast<std::int16_t>(u16(0)), static_cast<std::int16_t>(u16(2)),
                                static_cast<std::int16_t>(u16(4)), static_cast<std::int16_t>(u16(6))};
            break;
        case Encoding::WindowRect:
            value = WindowRect{static_cast<std::int32_t>(u32(0)), static_cast<std::int32_t>(u32(4)),
                               static_cast<std::int32_t>(u32(8)), static_cast<std::int32_t>(u32(12))};
            break;
        case Encoding::OnOff: value = OnOff{(*raw)[0]}; break;
        case Encoding::Small: value = Small{(*raw)[0]}; break;
        case Encoding::Number16: value = Number16{u16(0)}; break;
        default: break;
    }
    return std::nullopt;
}

Outcome readValue(Cursor& c, const PropertyInfo& info, Value& value) {
    switch (info.encoding) {
        case Encoding::String: return readString(c, info, value);
        case Encoding::Picture: return readPicture(c, info, value);
        case Encoding::Font: return readFont(c, info, value);
        case Encoding::ObjectData: return readObjectData(c, info, value);
        default: return readFixed(c, info, value);
    }
}

std::string hexByte(std::uint8_t b) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    return {'0', 'x', kDigits[b >> 4], kDigits[b & 0x0F]};
}

}  // namespace

std::optional<Rejection> readProperties(ControlType type, Bytes bytes, std::size_t baseOffset,
                                        std::vector<Property>* out) {
    Cursor c(bytes, baseOffset);
    Value scratch;
    // Every pass takes at least the opcode byte, so the walk ends.
    while (!c.atEnd()) {
        const std::size_t opcodeAt = c.offset();
        const std::uint8_t opcode = *c.u8();
        const PropertyInfo* info = findProperty(type, opcode);
        if (!info) {
            return reject(std::string(rule::kUnknownOpcode), opcodeAt,
                          "opcode " + hexByte(opcode) + " is not a property of a " +
                              std::string(controlTypeName(type)));
        }
        if (!out) {
            // Checking only: fixed-width values need no more than their width.
            if (const std::size_t width = fixedWidth(info->encoding)) {
                if (!c.skip(width)) return pastEnd(c.offset(), *info);
                continue;
            }
            if (auto rejection = readValue(c, *info, scratch)) return rejection;
            continue;
        }
        Property& property = out->emplace_back();
        property.opcode = opcode;
        if (auto rejection = readValue(c, *info, property.value)) return rejection;
    }
    return std::nullopt;
}

std::optional<Rejection> decodePropertiesInto(ControlType type, Bytes bytes, std::size_t baseOffset,
                                              std::vector<Property>& out) {
    out.clear();
    return readProperties(type, bytes, baseOffset, &out);
}

Result<std::vector<Property>> decodeProperties(ControlType type, Bytes bytes, std::size_t baseOffset) {
    std::vector<Property> properties;
    properties.reserve(propertyTable(type).size());  // no record stores more than its table
    if (auto rejection = readProperties(type, bytes, baseOffset, &properties)) return *rejection;
    return properties;
}

}  // namespace kestrava::forms

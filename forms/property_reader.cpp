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
    std::optional<std::uint8_t> u8() { auto v = readU8(bytes_, pos_); if (v) pos_ += 1; return v; }
    std::optional<std::uint16_t> u16() { auto v = readU16(bytes_, pos_); if (v) pos_ += 2; return v; }
    std::optional<std::uint32_t> u32() { auto v = readU32(bytes_, pos_); if (v) pos_ += 4; return v; }
    std::optional<std::uint64_t> u64() { auto v = readU64(bytes_, pos_); if (v) pos_ += 8; return v; }

private:
    Bytes bytes_;
    std::size_t base_;
    std::size_t pos_ = 0;
};

Rejection pastEnd(const Cursor& at, const PropertyInfo& info) {
    return reject(std::string(rule::kValuePastEnd), at.offset(),
                  "value of " + std::string(info.name) + " reaches past the record's terminator");
}

Result<Value> readString(Cursor& c, const PropertyInfo& info) {
    const std::size_t start = c.offset();
    auto n = c.u16();
    if (!n) return pastEnd(c, info);
    auto text = c.take(*n);
    if (!text) return reject(std::string(rule::kValuePastEnd), start,
                             std::to_string(*n) + "-byte " + std::string(info.name) + " reaches past the terminator");
    const std::size_t zeroAt = c.offset();
    auto zero = c.u8();
    if (!zero) return pastEnd(c, info);
    if (*zero != 0) return reject(std::string(rule::kStringTerminator), zeroAt,
                                  std::string(info.name) + " is not followed by a zero byte");
    return Value{Text{*text}};
}

Result<Value> readPicture(Cursor& c, const PropertyInfo& info) {
    const std::size_t start = c.offset();
    auto total = c.u32();
    if (!total) return pastEnd(c, info);
    if (*total > c.remaining()) return reject(std::string(rule::kValuePastEnd), start,
                                              std::to_string(*total) + "-byte picture reaches past the terminator");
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
    return Value{Picture{imageKindOf(image), image}};
}

Result<Value> readFont(Cursor& c, const PropertyInfo& info) {
    const std::size_t versionAt = c.offset();
    auto version = c.u8();
    if (!version) return pastEnd(c, info);
    if (*version != kFontVersion)
        return reject(std::string(rule::kFontVersion), versionAt, "font version " + std::to_string(*version));
    Font font;
    auto charset = c.u16();
    auto style = c.u8();
    auto weight = c.u16();
    auto size = c.u32();
    auto nameLength = c.u8();
    if (!charset || !style || !weight || !size || !nameLength) return pastEnd(c, info);
    auto name = c.take(*nameLength);
    if (!name) return pastEnd(c, info);
    font.charset = *charset;
    font.style = *style;
    font.weight = *weight;
    font.sizeTimes10000 = *size;
    font.name = asChars(*name);
    return Value{font};
}

Result<Value> readObjectData(Cursor& c, const PropertyInfo& info) {
    const std::size_t headerAt = c.offset();
    auto headerLength = c.u16();
    if (!headerLength) return pastEnd(c, info);
    if (*headerLength != kObjectHeaderLength)
        return reject(std::string(rule::kObjectHeaderLength), headerAt,
                      "object header length " + std::to_string(*headerLength));
    auto dataLength = c.u32();
    auto firstTime = c.u64();
    auto secondTime = c.u64();
    auto reserved = c.u16();
    if (!dataLength || !firstTime || !secondTime || !reserved) return pastEnd(c, info);
    const std::size_t dataAt = c.offset();
    auto data = c.take(*dataLength);
    if (!data) return reject(std::string(rule::kValuePastEnd), dataAt,
                             std::to_string(*dataLength) + "-byte object reaches past the terminator");
    return Value{ObjectData{*firstTime, *secondTime, *reserved, *data}};
}

Result<Value> readValue(Cursor& c, const PropertyInfo& info) {
    switch (info.encoding) {
        case Encoding::String: return readString(c, info);
        case Encoding::Colour: {
            auto v = c.u32();
            if (!v) return pastEnd(c, info);
            return Value{Colour{*v}};
        }
        case Encoding::ControlRect: {
            auto raw = c.take(8);
            if (!raw) return pastEnd(c, info);
            auto s16 = [&](std::size_t at) { return static_cast<std::int16_t>(*readU16(*raw, at)); };
            return Value{ControlRect{s16(0), s16(2), s16(4), s16(6)}};
        }
        case Encoding::WindowRect: {
            auto raw = c.take(16);
            if (!raw) return pastEnd(c, info);
            auto s32 = [&](std::size_t at) { return static_cast<std::int32_t>(*readU32(*raw, at)); };
            return Value{WindowRect{s32(0), s32(4), s32(8), s32(12)}};
        }
        case Encoding::OnOff: {
            auto v = c.u8();
            if (!v) return pastEnd(c, info);
            return Value{OnOff{*v}};
        }
        case Encoding::Small: {
            auto v = c.u8();
            if (!v) return pastEnd(c, info);
            return Value{Small{*v}};
        }
        case Encoding::Number16: {
            auto v = c.u16();
            if (!v) return pastEnd(c, info);
            return Value{Number16{*v}};
        }
        case Encoding::Picture: return readPicture(c, info);
        case Encoding::Font: return readFont(c, info);
        case Encoding::ObjectData: return readObjectData(c, info);
    }
    return pastEnd(c, info);
}

std::string hexByte(std::uint8_t b) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    return {'0', 'x', kDigits[b >> 4], kDigits[b & 0x0F]};
}

}  // namespace

std::optional<Rejection> readProperties(ControlType type, Bytes bytes, std::size_t baseOffset,
                                        std::vector<Property>* out) {
    Cursor c(bytes, baseOffset);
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
        Result<Value> value = readValue(c, *info);
        if (!value) return value.rejection();
        if (out) out->push_back(Property{opcode, std::move(value).value()});
    }
    return std::nullopt;
}

Result<std::vector<Property>> decodeProperties(ControlType type, Bytes bytes, std::size_t baseOffset) {
    std::vector<Property> properties;
    if (auto rejection = readProperties(type, bytes, baseOffset, &properties)) return *rejection;
    return properties;
}

}  // namespace kestrava::forms

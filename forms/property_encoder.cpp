// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <string>

#include "base/byte_sink.h"
#include "base/write_refused.h"
#include "forms/property_walk.h"
#include "forms/writer.h"

namespace kestrava::forms {
namespace {

// Returns the alternative of type T held in the property's variant; if the value holds another
// alternative, refuseWrite is called with the property's name, so a value that does not match its
// opcode's encoding is never written as one.
template <class T>
const T& expect(const Property& property, const PropertyInfo& info) {
    const T* value = std::get_if<T>(&property.value);
    if (!value) refuseWrite("property " + std::string(info.name) + " holds a value of another encoding");
    return *value;
}

// Writes the layout the reader's String case walks: a u16 length, the bytes, then one zero byte. A
// 3-byte text takes 2 + 3 + 1 = 6 bytes, and anything over 65535 bytes is refused because its
// length cannot fit the u16 field.
void putString(ByteSink& out, Bytes text) {
    if (text.size() > 0xFFFF) refuseWrite("a string longer than 65535 bytes cannot be stored");
    out.u16(static_cast<std::uint16_t>(text.size()));
    out.bytes(text);
    out.u8(0);
}

void putValue(ByteSink& out, const Property& p, const PropertyInfo& info) {
    switch (info.encoding) {
        case Encoding::String: putString(out, expect<Text>(p, info).bytes); break;
        case Encoding::Colour: out.u32(expect<Colour>(p, info).bgr); break;
        case Encoding::ControlRect: {
            const auto& r = expect<ControlRect>(p, info);
            // Each signed field is written as its 16-bit pattern, in the order left, top, width,
            // height, so -1 goes out as 0xFFFF and the reader's cast back to int16 restores it.
            for (std::int16_t v : {r.left, r.top, r.width, r.height}) out.u16(static_cast<std::uint16_t>(v));
            break;
        }
        case Encoding::WindowRect: {
            const auto& r = expect<WindowRect>(p, info);
            for (std::int32_t v : {r.left, r.top, r.width, r.height}) out.u32(static_cast<std::uint32_t>(v));
            break;
        }
        case Encoding::OnOff: out.u8(expect<OnOff>(p, info).raw); break;
        case Encoding::Small: out.u8(expect<Small>(p, info).value); break;
        case Encoding::Number16: out.u16(expect<Number16>(p, info).value); break;
        case Encoding::Picture: {
            const Bytes image = expect<Picture>(p, info).image;
            // The limit leaves room for the 8-byte head, so the total below cannot wrap: a
            // 100-byte image writes a total of 108, the tag, the length 100 and then the image.
            if (image.size() > 0xFFFFFFFFu - value_walk::picture::kHeadSize) refuseWrite("a picture of 4 GB or more cannot be stored");
            const auto imageLength = static_cast<std::uint32_t>(image.size());
            out.u32(imageLength + value_walk::picture::kHeadSize);
            out.u32(value_walk::picture::kTag);
            out.u32(imageLength);
            out.bytes(image);
            break;
        }
        case Encoding::Font: {
            const auto& f = expect<Font>(p, info);
            // The name's length goes out as a single byte, so 255 is the longest name that can be
            // written.
            if (f.name.size() > 0xFF) refuseWrite("a font name longer than 255 bytes cannot be stored");
            out.u8(value_walk::font::kVersion);
            out.u16(f.charset);
            out.u8(f.style);
            out.u16(f.weight);
            out.u32(f.sizeTimes10000);
            out.u8(static_cast<std::uint8_t>(f.name.size()));
            out.bytes({reinterpret_cast<const std::uint8_t*>(f.name.data()), f.name.size()});
            break;
        }
        case Encoding::ObjectData: {
            const auto& o = expect<ObjectData>(p, info);
            if (o.compoundFile.size() > 0xFFFFFFFFu) refuseWrite("an object of 4 GB or more cannot be stored");
            out.u16(object_header::kSize);
            out.u32(static_cast<std::uint32_t>(o.compoundFile.size()));
            out.u64(o.firstTime);
            out.u64(o.secondTime);
            out.u16(o.reserved);
            out.bytes(o.compoundFile);
            break;
        }
    }
}

}  // namespace

// Each property is written as its opcode byte followed by its value, in list order. The opcode is
// looked up in the table for `type` to choose the value's encoding, and an opcode that type lacks
// is refused. An empty list gives an empty vector.
std::vector<std::uint8_t> encodeProperties(const std::vector<Property>& properties, ControlType type) {
    std::vector<std::uint8_t> bytes;
    ByteSink out(bytes);
    for (const Property& p : properties) {
        const PropertyInfo* info = findProperty(type, p.opcode);
        if (!info) {
            refuseWrite("opcode " + std::to_string(p.opcode) + " is not a property of a " +
                   std::string(controlTypeName(type)));
        }
        out.u8(p.opcode);
        putValue(out, p, *info);
    }
    return bytes;
}

}  // namespace kestrava::forms

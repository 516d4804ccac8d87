// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "icc_profile.h"

#include <cmath>
#include <string>

namespace kestrava::art {
namespace {

// Appends values most significant byte first, as ICC profiles require, and lets header fields be
// patched once later sizes are known.
class BigEndianBuffer {
public:
    void u8(std::uint8_t v) { bytes_.push_back(v); }
    void u16(std::uint16_t v)
    {
        u8(static_cast<std::uint8_t>(v >> 8));
        u8(static_cast<std::uint8_t>(v));
    }
    void u32(std::uint32_t v)
    {
        u16(static_cast<std::uint16_t>(v >> 16));
        u16(static_cast<std::uint16_t>(v));
    }
    void tag(const char* signature)  // four characters
    {
        for (int i = 0; i < 4; ++i)
            u8(static_cast<std::uint8_t>(signature[i]));
    }
    // Rounds to the nearest 1/65536 and goes through int32 so that a negative value keeps its
    // two's-complement bits. For example, 0.9642 becomes 63190 (0x0000F6D6) and 1.0 becomes
    // 0x00010000.
    void s15Fixed16(double v) { u32(static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(v * 65536)))); }
    void xyz(double x, double y, double z)
    {
        s15Fixed16(x);
        s15Fixed16(y);
        s15Fixed16(z);
    }
    void alignTo4()
    {
        while (bytes_.size() % 4 != 0)
            u8(0);
    }
    // Overwrites four bytes already written, big-endian; `offset` must lie at least four bytes
    // before the end.
    void put32At(std::size_t offset, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes_[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
    }
    std::size_t size() const { return bytes_.size(); }
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

struct TagData {
    const char* signature;
    std::vector<std::uint8_t> bytes;
};

std::vector<std::uint8_t> xyzType(double x, double y, double z)
{
    BigEndianBuffer b;
    b.tag("XYZ ");
    b.u32(0);
    b.xyz(x, y, z);
    return b.take();
}

std::vector<std::uint8_t> descriptionType(const std::string& text)
{
    BigEndianBuffer b;
    b.tag("desc");
    b.u32(0);
    // The ASCII count includes the terminating zero written after the text.
    b.u32(static_cast<std::uint32_t>(text.size() + 1));
    for (char c : text)
        b.u8(static_cast<std::uint8_t>(c));
    b.u8(0);
    b.u32(0);  // Unicode language code
    b.u32(0);  // Unicode count
    b.u16(0);  // ScriptCode code
    b.u8(0);   // ScriptCode count
    // The ScriptCode string field has a fixed 67 bytes, all left zero.
    for (int i = 0; i < 67; ++i)
        b.u8(0);
    return b.take();
}

std::vector<std::uint8_t> textType(const std::string& text)
{
    BigEndianBuffer b;
    b.tag("text");
    b.u32(0);
    for (char c : text)
        b.u8(static_cast<std::uint8_t>(c));
    b.u8(0);
    return b.take();
}

std::vector<std::uint8_t> srgbCurve()
{
    constexpr int kEntries = 1024;
    BigEndianBuffer b;
    b.tag("curv");
    b.u32(0);
    b.u32(kEntries);
    for (int i = 0; i < kEntries; ++i) {
        const double v = static_cast<double>(i) / (kEntries - 1);
        // Entry i holds the linear value for encoded value i/1023 by the sRGB decoding formula,
        // scaled to 0..65535, so entry 0 is 0 and entry 1023 is 65535.
        const double linear = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        b.u16(static_cast<std::uint16_t>(std::lround(linear * 65535)));
    }
    return b.take();
}

}  // namespace

std::vector<std::uint8_t> srgbIccProfile()
{
    // Built once so that the three tone-curve tags hold equal bytes, which the tag loop below
    // detects in order to share one element.
    const std::vector<std::uint8_t> curve = srgbCurve();
    const std::vector<TagData> tags = {
        {"desc", descriptionType("Tessavorn sRGB")},
        {"cprt", textType("No copyright, use freely")},
        {"wtpt", xyzType(0.9642, 1.0, 0.8249)},
        {"rXYZ", xyzType(0.4361, 0.2225, 0.0139)},
        {"gXYZ", xyzType(0.3851, 0.7169, 0.0971)},
        {"bXYZ", xyzType(0.1431, 0.0606, 0.7141)},
        {"rTRC", curve},
        {"gTRC", curve},
        {"bTRC", curve},
    };

    BigEndianBuffer b;
    // Header.
    b.u32(0);  // profile size, patched below
    b.u32(0);  // preferred CMM
    b.u32(0x02100000);  // version 2.1
    b.tag("mntr");
    b.tag("RGB ");
    b.tag("XYZ ");
    for (std::uint16_t v : {2026, 1, 1, 0, 0, 0})  // date and time
        b.u16(v);
    b.tag("acsp");
    b.u32(0);  // platform
    b.u32(0);  // flags
    b.u32(0);  // device manufacturer
    b.u32(0);  // device model
    b.u32(0);  // device attributes
    b.u32(0);
    b.u32(0);  // rendering intent: perceptual
    b.xyz(0.9642, 1.0, 0.8249);  // illuminant D50
    b.u32(0);  // creator
    // Pads the header with zeros to its fixed 128 bytes.
    while (b.size() < 128)
        b.u8(0);

    // Tag table; the three tone curves share one data element.
    b.u32(static_cast<std::uint32_t>(tags.size()));
    // Each table entry is 12 bytes: the signature, then an offset and a size written as zeros and
    // patched once the data is placed.
    const std::size_t table = b.size();
    for (std::size_t i = 0; i < tags.size(); ++i) {
        b.tag(tags[i].signature);
        b.u32(0);
        b.u32(0);
    }
    std::size_t curveOffset = 0;
    for (std::size_t i = 0; i < tags.size(); ++i) {
        // Curve tags are recognised by their content. The first one is written and its offset
        // reused for the rest; zero means none written yet, which is never a real offset because
        // the header lies there.
        const bool isCurve = tags[i].bytes == curve;
        std::size_t offset = curveOffset;
        if (!isCurve || curveOffset == 0) {
            b.alignTo4();
            offset = b.size();
            for (std::uint8_t v : tags[i].bytes)
                b.u8(v);
            if (isCurve)
                curveOffset = offset;
        }
        // Entry i's offset sits at table + 12i + 4 and its size at table + 12i + 8; the size is
        // the element's unpadded length.
        b.put32At(table + 12 * i + 4, static_cast<std::uint32_t>(offset));
        b.put32At(table + 12 * i + 8, static_cast<std::uint32_t>(tags[i].bytes.size()));
    }
    b.alignTo4();
    // The total size, padded to four bytes, goes into the header's first field.
    b.put32At(0, static_cast<std::uint32_t>(b.size()));
    return b.take();
}

}  // namespace kestrava::art

// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "photoshop_block.h"

#include <string>

namespace kestrava::art {
namespace {

void put16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    put16(out, static_cast<std::uint16_t>(v >> 16));
    put16(out, static_cast<std::uint16_t>(v));
}

// One 8BIM resource with an empty name; its data is padded to an even length.
void putResource(std::vector<std::uint8_t>& out, std::uint16_t id, const std::vector<std::uint8_t>& data)
{
    for (char c : std::string("8BIM"))
        out.push_back(static_cast<std::uint8_t>(c));
    put16(out, id);
    out.push_back(0);  // empty Pascal-string name ...
    out.push_back(0);  // ... padded to an even length
    put32(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    if (data.size() % 2 != 0)
        out.push_back(0);
}

std::vector<std::uint8_t> resolutionInfo()
{
    std::vector<std::uint8_t> data;
    for (int axis = 0; axis < 2; ++axis) {
        put32(data, 72u << 16);  // 72 as 16.16 fixed point
        put16(data, 1);          // pixels per inch
        put16(data, 1);          // shown in inches
    }
    return data;
}

std::vector<std::uint8_t> xmpPacket(std::size_t padding)
{
    std::string packet =
        "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
        " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
        "  <rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
        "   <dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">Tessavorn</rdf:li></rdf:Alt></dc:title>\n"
        "   <dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">Menu of the chapters</rdf:li></rdf:Alt></dc:description>\n"
        "  </rdf:Description>\n"
        " </rdf:RDF>\n"
        "</x:xmpmeta>\n";
    // Padding: lines of blanks, each ending in a line feed, as XMP writers
    // leave room for in-place edits.
    for (std::size_t i = 0; i < padding; ++i)
        packet.push_back((i + 1) % 100 == 0 || i + 1 == padding ? '\n' : ' ');
    packet += "<?xpacket end=\"w\"?>";
    if (packet.size() % 2 != 0)
        packet.insert(packet.size() - 19, 1, '\n');  // keep the packet even: the pad counts exactly
    return {packet.begin(), packet.end()};
}

}  // namespace

std::vector<std::uint8_t> photoshopBlock(std::size_t padding)
{
    std::vector<std::uint8_t> out;
    for (char c : std::string("Photoshop 3.0"))
        out.push_back(static_cast<std::uint8_t>(c));
    out.push_back(0);
    putResource(out, 0x03ED, resolutionInfo());
    putResource(out, 0x0424, xmpPacket(padding));
    return out;
}

}  // namespace kestrava::art

// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/printing/font_program.h"

#include <algorithm>
#include <array>
#include <map>

namespace kestrava::printing {

namespace {

// Big-endian reads that give nothing past the end of the table.
std::optional<std::uint16_t> u16At(const QByteArray& table, qsizetype at) {
    // Both bytes must lie inside the table, and a negative position is refused. Bytes are read
    // unsigned, so 0xFF 0xFE gives 65534.
    if (at < 0 || at + 2 > table.size()) return std::nullopt;
    const auto* p = reinterpret_cast<const std::uint8_t*>(table.constData()) + at;
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}
// The same 16 bits taken as signed: 0xFFFF gives -1.
std::optional<std::int16_t> i16At(const QByteArray& table, qsizetype at) {
    auto v = u16At(table, at);
    return v ? std::optional<std::int16_t>(static_cast<std::int16_t>(*v)) : std::nullopt;
}
// Both halves must be readable; for example 00 01 00 02 gives 0x00010002.
std::optional<std::uint32_t> u32At(const QByteArray& table, qsizetype at) {
    auto high = u16At(table, at), low = u16At(table, at + 2);
    if (!high || !low) return std::nullopt;
    return (static_cast<std::uint32_t>(*high) << 16) | *low;
}

// Writes the high byte first, matching the big-endian reads above.
void putU16(QByteArray& out, std::uint16_t v) {
    out.append(static_cast<char>(v >> 8));
    out.append(static_cast<char>(v & 0xFF));
}
void putU32(QByteArray& out, std::uint32_t v) {
    putU16(out, static_cast<std::uint16_t>(v >> 16));
    putU16(out, static_cast<std::uint16_t>(v & 0xFFFF));
}
// Overwrites two bytes in place. The caller must make sure at + 1 lies inside `out`.
void setU16(QByteArray& out, qsizetype at, std::uint16_t v) {
    out[at] = static_cast<char>(v >> 8);
    out[at + 1] = static_cast<char>(v & 0xFF);
}

// Gives an empty array when the font lacks the table, and every read from an empty table gives
// nothing.
QByteArray table(const QRawFont& font, const char* tag) { return font.fontTable(tag); }

// Where each glyph's outline lies in 'glyf': offsets[g] to offsets[g + 1].
std::optional<std::vector<std::uint32_t>> glyphOffsets(const QByteArray& loca, bool longOffsets, int glyphCount,
                                                       qsizetype glyfSize) {
    // The table has glyphCount + 1 entries, the last one closing the final glyph. The short format
    // stores halved offsets, so 0x0123 means 0x0246. A single entry past the 'glyf' size, or one
    // smaller than the entry before, rejects the whole table.
    std::vector<std::uint32_t> offsets;
    offsets.reserve(static_cast<std::size_t>(glyphCount) + 1);
    for (int i = 0; i <= glyphCount; ++i) {
        std::optional<std::uint32_t> at;
        if (longOffsets) {
            at = u32At(loca, i * 4);
        } else if (auto half = u16At(loca, i * 2)) {
            at = static_cast<std::uint32_t>(*half) * 2;
        }
        if (!at || *at > glyfSize || (!offsets.empty() && *at < offsets.back())) return std::nullopt;
        offsets.push_back(*at);
    }
    return offsets;
}

// Adds to `kept` the glyphs a composite outline is built of, and theirs.
void addComponents(const QByteArray& glyf, const std::vector<std::uint32_t>& offsets, std::uint32_t glyph,
                   std::set<std::uint32_t>& kept, int depth = 0) {
    // These are the flag bits of a composite glyph's component record. kWordArguments makes the
    // two arguments 16-bit instead of 8-bit. kScale, kXYScale and kTwoByTwo each add 2, 4 or 8
    // bytes of transform.
    constexpr std::uint16_t kWordArguments = 0x0001, kScale = 0x0008, kMoreComponents = 0x0020,
                            kXYScale = 0x0040, kTwoByTwo = 0x0080;
    // Nesting deeper than 16 stops the walk. A glyph with no closing offset is ignored.
    if (depth > 16 || glyph + 1 >= offsets.size()) return;  // a font whose composites loop is not followed
    const qsizetype start = offsets[glyph], end = offsets[glyph + 1];
    const auto contours = i16At(glyf, start);
    // Only a glyph with a negative contour count is composite. Its components begin after the
    // 10-byte header of contour count and bounding box. Simple and empty glyphs add nothing.
    if (end - start < 10 || !contours || *contours >= 0) return;
    qsizetype at = start + 10;
    for (;;) {
        const auto flags = u16At(glyf, at), component = u16At(glyf, at + 2);
        if (!flags || !component || at + 4 > end) return;
        // Only a glyph kept for the first time is followed, so a shared component is walked once.
        if (kept.insert(*component).second) addComponents(glyf, offsets, *component, kept, depth + 1);
        // Flags 0x0021 (word arguments, more to come) step 4 + 4 = 8 bytes to the next record.
        at += 4 + ((*flags & kWordArguments) ? 4 : 2);
        if (*flags & kScale) at += 2;
        else if (*flags & kXYScale) at += 4;
        else if (*flags & kTwoByTwo) at += 8;
        if (!(*flags & kMoreComponents)) return;
    }
}

// Sums big-endian 32-bit words, padding the tail with zeros and wrapping modulo 2^32. The bytes 00
// 00 00 01 02 sum to 1 + 0x02000000.
std::uint32_t checksum(const QByteArray& data) {
    std::uint32_t sum = 0;
    for (qsizetype i = 0; i < data.size(); i += 4) {
        std::uint32_t word = 0;
        for (qsizetype k = 0; k < 4; ++k)
            word = (word << 8) | (i + k < data.size() ? static_cast<std::uint8_t>(data[i + k]) : 0u);
        sum += word;
    }
    return sum;
}

// The font file of `tables`, tag to contents.
QByteArray assemble(const std::map<QByteArray, QByteArray>& tables) {
    // `power` becomes the largest power of two not above the count. For 10 tables: power 8, log2
    // 3, search range 128, range shift 160 - 128 = 32.
    const auto count = static_cast<std::uint16_t>(tables.size());
    std::uint16_t power = 1, log2 = 0;
    while (power * 2 <= count) power *= 2, ++log2;
    QByteArray out;
    putU32(out, 0x00010000);
    putU16(out, count);
    putU16(out, static_cast<std::uint16_t>(power * 16));
    putU16(out, log2);
    putU16(out, static_cast<std::uint16_t>(count * 16 - power * 16));
    // The data begins after the 12-byte header and one 16-byte record per table. Each offset
    // advances by the table's size rounded up to 4, so 54 bytes step 56, matching the padding of
    // the second pass.
    std::uint32_t offset = 12 + 16u * count;
    for (const auto& [tag, data] : tables) {  // std::map keeps the tags sorted, as the directory wants them
        out.append(tag);
        putU32(out, checksum(data));
        putU32(out, offset);
        putU32(out, static_cast<std::uint32_t>(data.size()));
        offset += static_cast<std::uint32_t>((data.size() + 3) & ~qsizetype(3));
    }
    // This pass walks the map in the same order as the records, so each table lands at the offset
    // written for it.
    for (const auto& [tag, data] : tables) {
        out.append(data);
        out.append(QByteArray((4 - data.size() % 4) % 4, '\0'));
    }
    return out;
}

// Joins the family and the style with a hyphen, then drops every space: "My Font" and "Bold
// Italic" give "MyFont-BoldItalic".
QString postScriptName(const QRawFont& font) {
    QString name = font.familyName() + u'-' + font.styleName();
    name.remove(u' ');
    return name;
}

}  // namespace

std::optional<FontProgram> subsetFont(const QRawFont& font, const std::set<std::uint32_t>& glyphs) {
    const QByteArray head = table(font, "head"), hhea = table(font, "hhea"), maxp = table(font, "maxp"),
                     hmtx = table(font, "hmtx"), loca = table(font, "loca"), glyf = table(font, "glyf");
    // These are the field positions fixed by the TrueType tables. 'head' holds the units per em at
    // 18, the bounding box at 36 to 42 and the offset format at 50. 'maxp' holds the glyph count
    // at 4. 'hhea' holds ascent at 4, descent at 6 and the count of full metrics at 34.
    const auto unitsPerEm = u16At(head, 18), glyphCount = u16At(maxp, 4), metricsCount = u16At(hhea, 34);
    const auto locFormat = i16At(head, 50);
    const auto xMin = i16At(head, 36), yMin = i16At(head, 38), xMax = i16At(head, 40), yMax = i16At(head, 42);
    const auto ascent = i16At(hhea, 4), descent = i16At(hhea, 6);
    // Any field that does not read, or a zero units-per-em or metrics count, means no program is
    // made.
    if (glyf.isEmpty() || !unitsPerEm || *unitsPerEm == 0 || !locFormat || !glyphCount || !metricsCount ||
        *metricsCount == 0 || !xMin || !yMin || !xMax || !yMax || !ascent || !descent)
        return std::nullopt;
    const auto offsets = glyphOffsets(loca, *locFormat == 1, *glyphCount, glyf.size());
    if (!offsets) return std::nullopt;

    // Glyph 0 is kept whatever is asked for.
    std::set<std::uint32_t> kept = {0};  // the missing-glyph outline stays
    // Requested glyph numbers past the font's count are dropped.
    for (std::uint32_t g : glyphs)
        if (g < *glyphCount && kept.insert(g).second) addComponents(glyf, *offsets, g, kept);

    FontProgram program;
    program.postScriptName = postScriptName(font);
    program.unitsPerEm = *unitsPerEm;
    program.box = QRect(QPoint(*xMin, *yMin), QPoint(*xMax, *yMax));
    program.ascent = *ascent;
    program.descent = *descent;
    program.advances.resize(*glyphCount);
    for (std::uint32_t g = 0; g < *glyphCount; ++g) {
        // The first metricsCount entries of 'hmtx' are 4 bytes each, and every later glyph takes
        // the last entry's advance. With metricsCount 3, glyph 5 reads the entry at byte 8.
        const auto advance = u16At(hmtx, 4 * std::min<qsizetype>(g, *metricsCount - 1));
        if (!advance) return std::nullopt;
        program.advances[g] = *advance;
    }

    // Every glyph gets a 'loca' entry. A dropped glyph's entry equals the next one, giving it zero
    // length, so the numbering is kept. Each kept outline is padded to 4 bytes.
    QByteArray newGlyf, newLoca;
    for (std::uint32_t g = 0; g < *glyphCount; ++g) {
        putU32(newLoca, static_cast<std::uint32_t>(newGlyf.size()));
        if (!kept.count(g)) continue;
        newGlyf.append(glyf.mid((*offsets)[g], (*offsets)[g + 1] - (*offsets)[g]));
        newGlyf.append(QByteArray((4 - newGlyf.size() % 4) % 4, '\0'));
    }
    // The closing entry makes glyphCount + 1 entries in all.
    putU32(newLoca, static_cast<std::uint32_t>(newGlyf.size()));

    std::map<QByteArray, QByteArray> tables;
    QByteArray newHead = head;
    // This matches the 32-bit entries written into newLoca.
    setU16(newHead, 50, 1);                                  // long offsets in 'loca'
    // The whole-file checksum adjustment is zeroed rather than computed.
    for (qsizetype i = 8; i < 12; ++i) newHead[i] = '\0';  // no whole-file checksum adjustment
    tables["head"] = newHead;
    tables["hhea"] = hhea;
    tables["maxp"] = maxp;
    // 'hmtx', 'maxp' and 'hhea' stay as they were, which their counts allow because the glyph
    // numbering is unchanged.
    tables["hmtx"] = hmtx;
    tables["loca"] = newLoca;
    tables["glyf"] = newGlyf;
    // The hinting programs, where the font has them, and the tables a font file is expected to carry.
    for (const char* tag : {"cvt ", "fpgm", "prep", "cmap", "OS/2"})
        if (QByteArray t = table(font, tag); !t.isEmpty()) tables[tag] = t;
    // Only the 32-byte header is kept, with its version set to 3.0 and no glyph names. A 'post'
    // shorter than 32 bytes is left out.
    if (QByteArray post = table(font, "post"); post.size() >= 32) {
        post.truncate(32);  // version 3: the same metrics, no glyph names
        setU16(post, 0, 3);
        setU16(post, 2, 0);
        tables["post"] = post;
    }
    // Checksums, offsets and padding are all laid down in assemble().
    program.bytes = assemble(tables);
    return program;
}

}  // namespace kestrava::printing

// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/printing/pdf_document.h"

#include <cmath>

#include <QCoreApplication>

#include "screens/printing/font_program.h"

namespace kestrava::printing {

namespace {

// A number as PDF writes it: at most three decimals, no trailing zeros.
QByteArray num(double v) {
    if (!std::isfinite(v)) v = 0;
    QByteArray s = QByteArray::number(std::round(v * 1000) / 1000, 'f', 3);
    while (s.endsWith('0')) s.chop(1);
    if (s.endsWith('.')) s.chop(1);
    return s == "-0" ? QByteArray("0") : s;
}

// A mark's share of a word's box beside a letter's; the least advance a
// glyph has in the file, in ems, so that a mark read from a slot has a width.
constexpr double kMarkShare = 0.35;
constexpr double kLeastAdvance = 0.25;

QByteArray hex16(std::uint32_t v) { return QByteArray::number(v, 16).rightJustified(4, '0').toUpper(); }

// A text string: UTF-16, big-endian, after its byte-order mark, in hexadecimal.
QByteArray textString(const QString& text) {
    QByteArray s = "<FEFF";
    for (QChar c : text) s += hex16(c.unicode());
    return s + '>';
}

QByteArray colourOperands(QColor c) { return num(c.redF()) + ' ' + num(c.greenF()) + ' ' + num(c.blueF()); }

// The deflated form of `data`, as FlateDecode reads it (qCompress puts the length before it).
QByteArray deflated(const QByteArray& data) { return qCompress(data, 9).mid(4); }

// The objects of the file, numbered from 1 in the order they are added.
class ObjectWriter {
public:
    int reserve() {
        offsets_.push_back(0);
        return static_cast<int>(offsets_.size());
    }
    void object(int number, const QByteArray& body) {
        offsets_[static_cast<std::size_t>(number - 1)] = out_.size();
        out_ += QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n";
    }
    void stream(int number, const QByteArray& data, const QByteArray& extra = {}) {
        const QByteArray packed = deflated(data);
        object(number, "<< /Length " + QByteArray::number(packed.size()) + " /Filter /FlateDecode" + extra +
                           " >>\nstream\n" + packed + "\nendstream");
    }
    QByteArray finish(int root, int info) {
        const qsizetype xref = out_.size();
        out_ += "xref\n0 " + QByteArray::number(offsets_.size() + 1) + "\n0000000000 65535 f \n";
        for (qsizetype offset : offsets_) out_ += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
        out_ += "trailer\n<< /Size " + QByteArray::number(offsets_.size() + 1) + " /Root " + ref(root) +
                " /Info " + ref(info) + " >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
        return out_;
    }
    static QByteArray ref(int number) { return QByteArray::number(number) + " 0 R"; }

private:
    QByteArray out_ = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
    std::vector<qsizetype> offsets_;
};

// The map from glyphs to the characters they stand for alone, for text a
// viewer reads outside the runs' own text.
QByteArray toUnicode(const std::map<std::uint32_t, char16_t>& characters) {
    QByteArray map =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    auto it = characters.begin();
    while (it != characters.end()) {
        QByteArray chunk;
        int n = 0;
        for (; it != characters.end() && n < 100; ++it, ++n)
            chunk += '<' + hex16(it->first) + "> <" + hex16(it->second) + ">\n";
        map += QByteArray::number(n) + " beginbfchar\n" + chunk + "endbfchar\n";
    }
    return map + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

// The font objects of `program`: the composite font, its descendant, its
// descriptor, the program and its character map.
void writeFont(ObjectWriter& w, int fontObject, const FontProgram& program, const std::set<std::uint32_t>& glyphs,
               const std::map<std::uint32_t, char16_t>& characters, int index) {
    const int descendant = w.reserve(), descriptor = w.reserve(), file = w.reserve(), cmap = w.reserve();
    // A subset's name starts with a tag of six capitals of its own.
    QByteArray tag(6, 'A');
    for (int i = 0, v = index; i < 6; ++i, v /= 26) tag[5 - i] = static_cast<char>('A' + v % 26);
    const QByteArray name = '/' + tag + '+' + program.postScriptName.toLatin1();
    const double scale = 1000.0 / program.unitsPerEm;
    auto design = [scale](double v) { return num(std::round(v * scale)); };

    w.object(fontObject, "<< /Type /Font /Subtype /Type0 /BaseFont " + name +
                             " /Encoding /Identity-H /DescendantFonts [" + ObjectWriter::ref(descendant) +
                             "] /ToUnicode " + ObjectWriter::ref(cmap) + " >>");
    QByteArray widths;
    for (std::uint32_t g : glyphs)
        if (g < program.advances.size())
            widths += QByteArray::number(g) + " [" +
                      design(std::max<double>(program.advances[g], program.unitsPerEm * kLeastAdvance)) + "] ";
    w.object(descendant, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont " + name +
                             " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                             " /FontDescriptor " + ObjectWriter::ref(descriptor) +
                             " /CIDToGIDMap /Identity /DW 0 /W [" + widths + "] >>");
    const QRect& b = program.box;
    w.object(descriptor, "<< /Type /FontDescriptor /FontName " + name + " /Flags 4 /FontBBox [" + design(b.left()) +
                             ' ' + design(b.top()) + ' ' + design(b.right()) + ' ' + design(b.bottom()) +
                             "] /ItalicAngle 0 /Ascent " + design(program.ascent) + " /Descent " +
                             design(program.descent) + " /CapHeight " + design(program.ascent) +
                             " /StemV 80 /FontFile2 " + ObjectWriter::ref(file) + " >>");
    w.stream(file, program.bytes, " /Length1 " + QByteArray::number(program.bytes.size()));
    w.stream(cmap, toUnicode(characters));
}

}  // namespace

PdfDocument::PdfDocument(QSizeF size, QString title) : size_(size), title_(std::move(title)) {}

void PdfDocument::newPage() {
    // Twips from the top-left corner, y down, as the pages are laid out.
    pages_.push_back("1 0 0 1 0 " + num(size_.height()) + " cm " + num(1 / kTwipsPerPoint) + " 0 0 " +
                     num(-1 / kTwipsPerPoint) + " 0 0 cm\n");
}

QByteArray& PdfDocument::page() {
    if (pages_.empty()) newPage();
    return pages_.back();
}

PdfDocument::Font& PdfDocument::fontFor(const QRawFont& raw, int* number) {
    for (std::size_t i = 0; i < fonts_.size(); ++i)
        if (fonts_[i].raw.familyName() == raw.familyName() && fonts_[i].raw.styleName() == raw.styleName() &&
            fonts_[i].raw.weight() == raw.weight()) {
            *number = static_cast<int>(i) + 1;
            return fonts_[i];
        }
    fonts_.push_back({raw, {}, {}});
    *number = static_cast<int>(fonts_.size());
    return fonts_.back();
}

void PdfDocument::drawGlyphs(const QGlyphRun& run, QPointF origin, QColor colour) {
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    if (glyphs.isEmpty() || glyphs.size() != positions.size()) return;
    int number = 0;
    Font& font = fontFor(run.rawFont(), &number);
    QByteArray& out = page();
    // The glyphs read as nothing: their words are marked apart.
    out += "/Span << /ActualText <FEFF> >> BDC\nBT 0 Tr " + colourOperands(colour) + " rg /F" + QByteArray::number(number) +
           ' ' + num(run.rawFont().pixelSize()) + " Tf\n";
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        font.glyphs.insert(glyphs[i]);
        const QPointF at = origin + positions[i];
        out += "1 0 0 -1 " + num(at.x()) + ' ' + num(at.y()) + " Tm <" + hex16(glyphs[i]) + "> Tj\n";
    }
    out += "ET EMC\n";
}

void PdfDocument::markText(const QString& text, QRectF box, double baseline, const QRawFont& raw) {
    const QList<quint32> glyphs = raw.glyphIndexesForString(text);
    if (text.isEmpty() || glyphs.size() != text.size() || box.width() <= 0) return;
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
    // Each character has a slot; a mark's is narrower, beside its letter's on the side the word runs to.
    std::vector<double> weights;
    double total = 0;
    for (QChar c : text) total += weights.emplace_back(c.category() == QChar::Mark_NonSpacing ? kMarkShare : 1.0);
    int number = 0;
    Font& font = fontFor(raw, &number);
    const bool rightToLeft = text.isRightToLeft();
    QByteArray& out = page();
    out += "BT 3 Tr /F" + QByteArray::number(number) + ' ' + num(raw.pixelSize()) + " Tf\n";
    double x = box.left();
    for (qsizetype k = 0; k < text.size(); ++k) {
        // Slots from the left: a right-to-left word's last character comes first.
        const qsizetype i = rightToLeft ? text.size() - 1 - k : k;
        const double slot = box.width() * weights[static_cast<std::size_t>(i)] / total;
        if (glyphs[i] != 0 && text[i] != u' ' && text[i] != u'\t') {
            font.glyphs.insert(glyphs[i]);
            font.characters.emplace(glyphs[i], text[i].unicode());
            // The glyph's advance, as the file gives it, fills the slot.
            const double advance = std::max(advances[i].x(), raw.pixelSize() * kLeastAdvance);
            out += num(slot / advance) + " 0 0 -1 " + num(x) + ' ' + num(baseline) + " Tm <" + hex16(glyphs[i]) +
                   "> Tj\n";
        }
        x += slot;
    }
    out += "ET\n";
}

void PdfDocument::drawLine(QLineF line, double width, QColor colour) {
    page() += colourOperands(colour) + " RG " + num(width) + " w " + num(line.x1()) + ' ' + num(line.y1()) + " m " +
              num(line.x2()) + ' ' + num(line.y2()) + " l S\n";
}

std::optional<QByteArray> PdfDocument::finish(QString* whyNot) const {
    ObjectWriter w;
    const int catalog = w.reserve(), pageTree = w.reserve(), resources = w.reserve(), info = w.reserve();
    std::vector<int> pageObjects;
    const std::size_t pageCount = std::max<std::size_t>(pages_.size(), 1);  // an empty document has one blank page
    for (std::size_t i = 0; i < pageCount; ++i) {
        const int pageObject = w.reserve(), content = w.reserve();
        pageObjects.push_back(pageObject);
        w.object(pageObject, "<< /Type /Page /Parent " + ObjectWriter::ref(pageTree) + " /Resources " +
                                 ObjectWriter::ref(resources) + " /Contents " + ObjectWriter::ref(content) + " >>");
        w.stream(content, i < pages_.size() ? pages_[i] : QByteArray());
    }
    QByteArray fontList;
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        const Font& font = fonts_[i];
        const auto program = subsetFont(font.raw, font.glyphs);
        if (!program) {
            if (whyNot)
                *whyNot = QCoreApplication::translate("Printing", "The font %1 cannot be embedded in the file.")
                              .arg(font.raw.familyName());
            return std::nullopt;
        }
        const int fontObject = w.reserve();
        writeFont(w, fontObject, *program, font.glyphs, font.characters, static_cast<int>(i));
        fontList += " /F" + QByteArray::number(i + 1) + ' ' + ObjectWriter::ref(fontObject);
    }
    QByteArray kids;
    for (int p : pageObjects) kids += ObjectWriter::ref(p) + ' ';
    w.object(catalog, "<< /Type /Catalog /Pages " + ObjectWriter::ref(pageTree) + " >>");
    w.object(pageTree, "<< /Type /Pages /Kids [" + kids.trimmed() + "] /Count " +
                           QByteArray::number(pageObjects.size()) + " /MediaBox [0 0 " + num(size_.width()) + ' ' +
                           num(size_.height()) + "] >>");
    w.object(resources, "<< /Font <<" + fontList + " >> >>");
    w.object(info, "<< /Title " + textString(title_) + " /Producer (Kestrava) >>");
    return w.finish(catalog, info);
}

}  // namespace kestrava::printing

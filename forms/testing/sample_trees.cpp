// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/testing/sample_trees.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "base/byte_sink.h"
#include "forms/testing/menu_picture_data.h"

namespace kestrava::forms::testing {
namespace {

// ---- stored values shared by the windows ----------------------------------

constexpr std::uint32_t kLavender = 0x00F7ECEE;   // window and frame ground
constexpr std::uint32_t kPurple = 0x00954A6D;     // text and frame captions
constexpr std::uint32_t kNearWhite = 0x00FCF8F9;  // panes and back button
// Stored only by back buttons built hidden; visible ones store kNearWhite.
constexpr std::uint32_t kHiddenButton = 0x00FBF4F8;
constexpr std::uint8_t kOn = 0xFF;
constexpr std::uint8_t kOff = 0x00;

// Takes exactly text.size() bytes with no terminating zero; the callers here pass string literals,
// which last for the whole program.
Bytes literal(std::string_view text) { return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}; }

// Captions in code page 1256.
const Bytes kCoreFrameCaption = literal("\xC7\xE1\xE3\xCA\xE4");             // the core text
const Bytes kCommentaryFrameCaption = literal("\xC7\xE1\xD4\xD1\xCD");       // the commentary
const Bytes kListenFrameCaption = literal("\xC5\xD3\xCA\xE3\xC7\xDA");       // listening
const Bytes kBackCaption = literal("\xD1\xCC\xE6\xDA");                      // back

// catalogueTrees gives entry i to chapter window i, and chapterContent falls back to entry seed %
// 14 when no caption is given.
constexpr std::array<std::string_view, 14> kChapterTitles = {
    "\xC7\xE1\xE3\xDE\xCF\xE3\xC9",
    "\xC7\xE1\xDE\xE6\xE1\x20\xDD\xED\x20\xC7\xE1\xC8\xD3\xE3\xE1\xC9\x20\xE6\xC7\xE1\xE3\xCF\x20\xE6\xC7\xE1\xDE\xD5\xD1",
    "\xC7\xE1\xDE\xE6\xE1\x20\xDD\xED\x20\xE5\xC7\xC1\x20\xC7\xE1\xDF\xE4\xC7\xED\xC9",
    "\xC7\xE1\xDE\xE6\xE1\x20\xDD\xED\x20\xC7\xE1\xE5\xE3\xD2\xCA\xED\xE4\x20\xE3\xE4\x20\xDF\xE1\xE3\xC9",
    "\xC7\xE1\xDE\xE6\xE1\x20\xDD\xED\x20\xC7\xE1\xE5\xE3\xD2\xCA\xED\xE4\x20\xE3\xE4\x20\xDF\xE1\xE3\xCA\xED\xE4",
    "\xC7\xE1\xDE\xE6\xE1\x20\xDD\xED\x20\xC7\xE1\xE5\xE3\xD2\x20\xC7\xE1\xE3\xDD\xD1\xCF",
    "\xC7\xE1\xDE\xE6\xE1\x20\xDD\xED\x20\xE4\xDE\xE1\x20\xCD\xD1\xDF\xC9\x20\xC7\xE1\xE5\xE3\xD2\xC9\x20\xC5\xE1\xEC"
    "\x20\xC7\xE1\xD3\xC7\xDF\xE4\x20\xDE\xC8\xE1\xE5\xC7",
    "\xC7\xE1\xDE\xE6\xE1\x20\xDD\xED\x20\xC7\xE1\xC5\xD9\xE5\xC7\xD1\x20\xE6\xC7\xE1\xC5\xCF\xDB\xC7\xE3",
    "\xC7\xE1\xDE\xE6\xE1\x20\xDD\xED\x20\xC7\xE1\xE4\xE6\xE4\x20\xC7\xE1\xD3\xC7\xDF\xE4\xC9\x20\xE6\xC7\xE1\xCA\xE4"
    "\xE6\xED\xE4\x20\xDA\xE4\xCF\x20\xC7\xE1\xE1\xC7\xE3\x20\xE6\xC7\xE1\xD1\xC7\xC1",
    "\xC7\xE1\xDE\xE6\xE1\x20\xDD\xED\x20\xC7\xE1\xDD\xCA\xCD\x20\xE6\xC7\xE1\xC5\xE3\xC7\xE1\xC9\x20\xE6\xC8\xED\xE4"
    "\x20\xC7\xE1\xE1\xDD\xD9\xED\xE4",
    "\xC7\xE1\xDE\xE6\xE1\x20\xDD\xED\x20\xC7\xE1\xD1\xC7\xC1\xC7\xCA\x20\xE6\xC7\xE1\xE1\xC7\xE3\xC7\xCA",
    "\xC7\xE1\xDE\xE6\xE1\x20\xDD\xED\x20\xED\xC7\xC1\xC7\xCA\x20\xC7\xE1\xC5\xD6\xC7\xDD\xC9",
    "\xC7\xE1\xDE\xE6\xE1\x20\xDD\xED\x20\xED\xC7\xC1\xC7\xCA\x20\xC7\xE1\xD2\xE6\xC7\xC6\xCF",
    "\xCE\xC7\xCA\xE3\xC9\x20\xE4\xD3\xC3\xE1\x20\xC7\xE1\xE1\xE5\x20\xCD\xD3\xE4\xE5\xC7",
};

constexpr Font kPaneFont{178, 0, 700, 142500, "Simplified Arabic"};

// ---- property helpers -------------------------------------------------------

Property text(std::uint8_t op, Bytes b) { return {op, Text{b}}; }
// Each helper pairs an opcode with one typed value, and opcodes depend on the control type: the
// rectangle is 0x05 on frames, labels and picture boxes, 0x04 on text boxes and buttons, and 0x03
// on the sound container.
Property colour(std::uint8_t op, std::uint32_t bgr) { return {op, Colour{bgr}}; }
Property rect(std::uint8_t op, std::int16_t l, std::int16_t t, std::int16_t w, std::int16_t h) {
    return {op, ControlRect{l, t, w, h}};
}
Property onOff(std::uint8_t op, std::uint8_t raw) { return {op, OnOff{raw}}; }
Property small(std::uint8_t op, std::uint8_t v) { return {op, Small{v}}; }
Property number(std::uint8_t op, std::uint16_t v) { return {op, Number16{v}}; }

Node node(std::string name, ControlType type, std::vector<Property> properties,
          std::vector<Node> children = {}, std::optional<std::uint16_t> index = std::nullopt) {
    // index stays empty except on the picOptions picture boxes, whose index the writer signals
    // through the record's length word.
    return Node{std::move(name), type, index, std::move(properties), std::move(children)};
}

// A frame as the chapter windows store it: captioned frames with colours.
Node colouredFrame(std::string name, Bytes caption, std::int16_t l, std::int16_t t, std::int16_t w,
                   std::int16_t h, std::uint16_t tab, bool withSetting, std::vector<Node> children) {
    // Pane frames pass withSetting true and get an extra 0x18 value; listen frames pass false and
    // store only caption, colours, rectangle and tab.
    std::vector<Property> p = {text(0x01, caption), colour(0x03, kLavender), colour(0x04, kPurple),
                               rect(0x05, l, t, w, h), number(0x12, tab)};
    if (withSetting) p.push_back(small(0x18, 0));
    return node(std::move(name), ControlType::Frame, std::move(p), std::move(children));
}

// Every pane shares position, size, colours and font; only the body and the tab differ.
Node pane(std::string name, Bytes body, std::uint16_t tab) {
    return node(std::move(name), ControlType::TextBox,
                {colour(0x02, kNearWhite), colour(0x03, kPurple), rect(0x04, 120, 240, 8295, 2895), small(0x0A, 1),
                 text(0x0B, body), number(0x12, tab), onOff(0x17, kOn), small(0x18, 3), small(0x24, 1),
                 onOff(0x2D, kOn), Property{0x2E, kPaneFont}, onOff(0x32, kOn)});
}

// The frames holding the two text panes; the tab indices of frame and pane differ per window.
Node coreFrame(Bytes text, std::uint16_t frameTab) {
    Node frame = colouredFrame("Frame1", kCoreFrameCaption, 120, 0, 8535, 3255, frameTab, true, {});
    // The pane's tab is always one past its frame's, so a frame tab of 7 gives Text1 tab 8.
    frame.children.push_back(pane("Text1", text, static_cast<std::uint16_t>(frameTab + 1)));
    return frame;
}

Node commentaryFrame(Bytes text, std::uint16_t frameTab) {
    // Same size as the core frame, which starts at top 0, but placed 3240 lower.
    Node frame = colouredFrame("Frame2", kCommentaryFrameCaption, 120, 3240, 8535, 3255, frameTab, true, {});
    frame.children.push_back(pane("Text2", text, static_cast<std::uint16_t>(frameTab + 1)));
    return frame;
}

// Here the tab is opcode 0x0F and the object goes in 0x2D; options12Tree passes the same
// ObjectData to two containers, so that object is written twice.
Node soundContainer(std::string name, std::uint16_t tab, const ObjectData& object) {
    return node(std::move(name), ControlType::OleContainer,
                {rect(0x03, 240, 240, 135, 135), number(0x0F, tab), text(0x11, literal("SoundRec")),
                 Property{0x2D, object}});
}

Node listenFrame(std::string name, std::int16_t left, std::int16_t top, std::uint16_t tab, Node container) {
    std::vector<Node> children;
    children.push_back(std::move(container));
    return colouredFrame(std::move(name), kListenFrameCaption, left, top, 615, 495, tab, false, std::move(children));
}

Node backButton(std::string name, std::int16_t left, std::int16_t top, std::uint16_t tab, bool visible) {
    // A visible button gets kNearWhite and the 0x14 value; a hidden one gets kHiddenButton and no
    // 0x14, so the two store different property lists.
    std::vector<Property> p = {text(0x01, kBackCaption), colour(0x03, visible ? kNearWhite : kHiddenButton),
                               rect(0x04, left, top, 1455, 375), number(0x11, tab)};
    if (visible) p.push_back(onOff(0x14, kOn));
    p.push_back(small(0x29, 1));
    return node(std::move(name), ControlType::CommandButton, std::move(p));
}

struct SampleFrame {
    std::string_view name, caption;
    std::int16_t left, top;
};
constexpr SampleFrame kSampleFrames[] = {  // inside picOptions(1), (2), (3)
    {"fraSample2", "Sample 2", 645, 300},
    {"fraSample3", "Sample 3", 1545, 675},
    {"fraSample4", "Sample 4", 2100, 840},
};

// picOptions(index) holding its sample frame, which may hold `inner`.
Node leftover(std::uint16_t index, std::uint16_t pictureTab, std::uint16_t frameTab, std::vector<Node> inner) {
    // index picks the sample frame and must be 1, 2 or 3; it is also stored as the 0x02 value and
    // as the record's array index.
    const SampleFrame& f = kSampleFrames[index - 1];
    Node frame = node(std::string(f.name), ControlType::Frame,
                      {text(0x01, literal(f.caption)), rect(0x05, f.left, f.top, 2055, 1785), number(0x12, frameTab)},
                      std::move(inner));
    std::vector<Node> children;
    children.push_back(std::move(frame));
    // Left at -20000, far outside the window's client width of about 8700.
    return node("picOptions", ControlType::PictureBox,
                {number(0x02, index), rect(0x05, -20000, 480, 5685, 3780), number(0x12, pictureTab),
                 number(0x1A, 1), small(0x42, 0), small(0x24, 0), small(0x2D, 0)},
                std::move(children), index);
}

// Every chapter window stores the same properties and position; only the caption and the client
// width and height vary.
Node chapterWindow(const std::string& name, Bytes caption, const ChapterOptions& o) {
    return node(name, ControlType::Window,
                {text(0x01, caption), colour(0x03, kLavender), number(0x19, 1), small(0x42, 0), small(0x22, 4),
                 text(0x24, literal("Form1")), onOff(0x26, kOff), onOff(0x27, kOff), onOff(0x31, kOn),
                 Property{0x35, WindowRect{2565, 1455, o.clientWidth, o.clientHeight}}, onOff(0x44, kOff),
                 small(0x46, 2)});
}

// The bytes a chapter window's values view, taken from the caller or generated.
struct ChapterContent {
    Bytes caption, coreText, commentary;
    ObjectData object;
};

ChapterContent chapterContent(SampleTree& s, const ChapterOptions& o, std::uint32_t seed) {
    ChapterContent c;
    // Only empty options are replaced, by bytes kept in s. Core text and commentary take seeds
    // 2n+1 and 2n+2 from the window seed n, so they never start the generator alike: seed 5 gives
    // 11 and 12.
    c.caption = o.caption.empty() ? literal(kChapterTitles[seed % kChapterTitles.size()]) : o.caption;
    // Generated lines break after 98 columns in the core text and after 80 in the commentary.
    c.coreText = o.coreText.empty() ? s.keep(sampleText(o.coreTextSize, 98, seed * 2 + 1)) : o.coreText;
    c.commentary = o.commentary.empty() ? s.keep(sampleText(o.commentarySize, 80, seed * 2 + 2)) : o.commentary;
    const Bytes file = o.soundObject.empty() ? s.keep(sampleObject(o.soundObjectSize, seed)) : o.soundObject;
    // Both time values come from the options; the third field is always 0.
    c.object = ObjectData{o.firstTime, o.secondTime, 0, file};
    return c;
}

std::uint32_t seedOf(std::string_view name) {
    // Folds each byte in by xor and then multiply, so a given window name always maps to the same
    // 32-bit seed.
    std::uint32_t h = 2166136261u;
    for (char ch : name) h = (h ^ static_cast<std::uint8_t>(ch)) * 16777619u;
    return h;
}

void setIdentity(SampleTree& s, const std::string& name) {
    s.tree.windowGuid = sampleGuid(name, 1);
    s.tree.interfaceGuid = sampleGuid(name, 2);
}

// Shift-xor generator with shifts 13, 17 and 5; a zero state stays zero, which is why sampleGuid
// replaces a zero start with 1.
std::uint32_t xorshift(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

}  // namespace

// Parks the bytes in the tree's storage and returns Bytes made from that stored copy, so generated
// data stays owned by the SampleTree it was built for.
Bytes SampleTree::keep(std::vector<std::uint8_t> bytes) {
    storage.push_back(std::move(bytes));
    return storage.back();
}

Guid sampleGuid(std::string_view name, std::uint8_t kind) {
    Guid g;
    // Mixing kind into the seed gives one name a different guid for kind 1 and kind 2, while the
    // same name and kind always give the same guid.
    std::uint32_t state = seedOf(name) ^ (0x9E3779B9u * (kind + 1u));
    if (state == 0) state = 1;
    // Four generator outputs fill the 16 bytes, each written lowest byte first.
    for (std::size_t i = 0; i < 16; i += 4) {
        const std::uint32_t v = xorshift(state);
        for (std::size_t k = 0; k < 4; ++k) g.bytes[i + k] = static_cast<std::uint8_t>(v >> (8 * k));
    }
    return g;
}

std::vector<std::uint8_t> sampleText(std::size_t size, std::size_t lineLength, std::uint32_t seed) {
    // Arabic letters, diacritics and the elongation mark of code page 1256.
    static constexpr std::uint8_t kLetters[] = {0xC7, 0xC8, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF, 0xD0, 0xD1,
                                                0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD8, 0xD9, 0xDA, 0xDB, 0xDD,
                                                0xDE, 0xDF, 0xE1, 0xE3, 0xE4, 0xE5, 0xE6, 0xEC, 0xED};
    static constexpr std::uint8_t kMarks[] = {0xF0, 0xF1, 0xF2, 0xF3, 0xF5, 0xF6, 0xF8, 0xFA, 0xDC};
    std::uint32_t state = seed * 2654435761u + 1;
    std::vector<std::uint8_t> out;
    out.reserve(size);
    // Two bytes are held back for the closing CR LF when size allows. The result is always exactly
    // size bytes, since each pass adds one byte, or a CR LF pair only when two remain; sizes 0 and
    // 1 get no line ending.
    const std::size_t body = size >= 2 ? size - 2 : size;
    std::size_t column = 0;
    while (out.size() < body) {
        // A line break goes in once column reaches lineLength, but only if two bytes remain;
        // otherwise the last line runs on to the end.
        if (column >= lineLength && body - out.size() >= 2) {
            out.push_back(0x0D);
            out.push_back(0x0A);
            column = 0;
            continue;
        }
        const std::uint32_t r = xorshift(state);
        std::uint8_t b = kLetters[r % std::size(kLetters)];
        // Column 0 is always a letter; elsewhere a draw divisible by 7 becomes a space and,
        // failing that, one divisible by 5 becomes a mark picked from higher bits.
        if (column > 0 && r % 7 == 0) b = 0x20;
        else if (column > 0 && r % 5 == 0) b = kMarks[(r >> 8) % std::size(kMarks)];
        out.push_back(b);
        ++column;
    }
    if (size >= 2) {
        out.push_back(0x0D);
        out.push_back(0x0A);
    }
    return out;
}

std::vector<std::uint8_t> samplePicture(std::size_t size) {
    const std::uint8_t* jpeg = kMenuPictureJpeg;
    const std::size_t jpegSize = kMenuPictureJpegSize;
    std::vector<std::uint8_t> out(jpeg, jpeg + jpegSize);
    // A size at or below the embedded JPEG's length returns it unpadded, so the result is never
    // shorter than the picture.
    if (size <= jpegSize) return out;
    // Comment segments after the JFIF segment bring the file to its size;
    // decoders skip them.
    const std::size_t afterJfif = 4 + ((jpeg[4] << 8) | jpeg[5]);
    std::vector<std::uint8_t> padding;
    std::size_t missing = size - jpegSize;
    std::uint8_t fill = 0;
    while (missing >= 4) {
        // A comment segment is its 0xFF 0xFE marker plus a length word that counts itself, so one
        // segment carries at most 65535 + 2 = 65537 bytes.
        std::size_t segment = std::min<std::size_t>(missing, 65537);
        // Never leaves 1 to 3 bytes, too few for a segment: with 65539 missing, the first segment
        // takes 65535 and an empty 4-byte segment takes the rest.
        if (missing - segment > 0 && missing - segment < 4) segment = missing - 4;
        const std::size_t length = segment - 2;
        padding.push_back(0xFF);
        padding.push_back(0xFE);
        padding.push_back(static_cast<std::uint8_t>(length >> 8));
        padding.push_back(static_cast<std::uint8_t>(length));
        // Payload bytes cycle through the printable range 0x20 to 0x7E.
        for (std::size_t i = 4; i < segment; ++i) padding.push_back(static_cast<std::uint8_t>(0x20 + (fill++ % 0x5F)));
        missing -= segment;
    }
    out.insert(out.begin() + static_cast<std::ptrdiff_t>(afterJfif), padding.begin(), padding.end());
    // missing is nonzero here only when size exceeded the JPEG by 1 to 3 bytes, so the loop never
    // ran.
    out.insert(out.end(), missing, 0);  // at most three bytes after the end marker
    return out;
}

std::vector<std::uint8_t> sampleIcon() {
    // Two 16-colour images, 32x32 and 16x16: a purple book on lavender.
    std::vector<std::uint8_t> icon;
    ByteSink out(icon);
    constexpr std::uint32_t kSizes[2] = {32, 16};
    // Each image is a 40-byte header, 16 palette entries of 4 bytes, 4-bit pixels at n/2 bytes per
    // row and a mask of 4 bytes per row: 40 + 64 + 512 + 128 = 744 for 32x32, and 296 for 16x16.
    constexpr std::uint32_t kImageBytes[2] = {40 + 64 + 32 * 16 + 32 * 4, 40 + 64 + 16 * 8 + 16 * 4};
    // Directory header: reserved 0, type 1 for icons, two images.
    out.u16(0);
    out.u16(1);
    out.u16(2);
    // Image data starts after the 6-byte header and two 16-byte entries, at 38; the 16x16 image
    // follows at 38 + 744 = 782.
    std::uint32_t offset = 6 + 2 * 16;
    for (int i = 0; i < 2; ++i) {
        out.u8(static_cast<std::uint8_t>(kSizes[i]));
        out.u8(static_cast<std::uint8_t>(kSizes[i]));
        // 16 colours, reserved 0, one plane, 4 bits per pixel.
        out.u8(16);
        out.u8(0);
        out.u16(1);
        out.u16(4);
        out.u32(kImageBytes[i]);
        out.u32(offset);
        offset += kImageBytes[i];
    }
    static constexpr std::uint32_t kPalette[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                                   0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                                   0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    for (int i = 0; i < 2; ++i) {
        const std::uint32_t n = kSizes[i];
        const std::uint32_t rowBytes = n / 2;
        const std::uint32_t maskRow = 4;
        out.u32(40);
        out.u32(n);
        // The height is doubled because the pixel rows are followed by the mask rows.
        out.u32(2 * n);
        out.u16(1);
        out.u16(4);
        out.u32(0);
        // Pixel bytes plus mask bytes, 512 + 128 = 640 for 32x32; the 16 zero bytes after it leave
        // resolutions and colour counts unset.
        out.u32(n * rowBytes + n * maskRow);
        out.zeros(16);
        // Each entry is written as a little-endian 32-bit value, so 0x800000 lands as the bytes 00
        // 00 80 00.
        for (std::uint32_t c : kPalette) out.u32(c);
        for (std::uint32_t y = 0; y < n; ++y) {
            for (std::uint32_t x = 0; x < n; x += 2) {
                auto colourAt = [&](std::uint32_t px) -> std::uint8_t {
                    // Pixels strictly inside an n/8 border form the book: for n = 32, x and y run
                    // from 5 to 27, column 16 takes index 7 and the rest index 5; everything else
                    // is index 15.
                    const bool book = px > n / 8 && px < n - n / 8 && y > n / 8 && y < n - n / 8;
                    if (!book) return 15;
                    return px == n / 2 ? 7 : 5;  // spine in grey, covers in purple
                };
                // Two pixels per byte, the left one in the high nibble.
                out.u8(static_cast<std::uint8_t>(colourAt(x) << 4 | colourAt(x + 1)));
            }
        }
        out.zeros(n * maskRow);  // fully opaque
    }
    return icon;
}

std::vector<std::uint8_t> sampleObject(std::size_t size, std::uint32_t seed) {
    static constexpr std::uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::vector<std::uint8_t> out(size);
    std::uint32_t state = seed * 2246822519u + 7;
    for (std::size_t i = 0; i < size; ++i) {
        // The first eight bytes are the fixed signature, cut short when size is under eight; every
        // later byte is the low byte of one generator step.
        out[i] = i < sizeof kSignature ? kSignature[i] : static_cast<std::uint8_t>(xorshift(state));
    }
    return out;
}

SampleTree form1Tree(const Form1Options& o) {
    SampleTree s;
    setIdentity(s, "Form1");
    s.classSize = 0x790;
    const Bytes caption = o.caption.empty() ? literal("Tessavorn") : o.caption;
    // The generated picture is padded to 225433 bytes.
    const Bytes picture = o.picture.empty() ? s.keep(samplePicture(225433)) : o.picture;
    const Bytes icon = o.icon.empty() ? s.keep(sampleIcon()) : o.icon;

    Node window = node("Form1", ControlType::Window,
                       {text(0x01, caption), number(0x19, 1), small(0x42, 0),
                        Property{0x21, Picture{ImageKind::Jpeg, picture}},
                        Property{0x23, Picture{ImageKind::Icon, icon}}, text(0x24, literal("Form1")),
                        onOff(0x26, kOff), Property{0x35, WindowRect{1185, 1470, 9660, 5640}}});
    struct Hotspot {
        std::string_view name;
        std::int16_t left, top, width, height;
        std::uint16_t tab;
    };
    // In record order; the tab indices run from 14 down to 0.
    static constexpr Hotspot kHotspots[] = {
        {"Label3", 240, 4800, 2535, 615, 14},           {"Label2", 240, 4080, 2535, 615, 13},
        {"Label1", 4440, 5040, 735, 375, 12},           {"mnuViewOptions7", 240, 240, 2535, 615, 11},
        {"mnuViewOptions8", 240, 960, 2535, 615, 10},   {"mnuViewOptions9", 240, 1680, 2535, 615, 9},
        {"mnuViewOptions10", 240, 2520, 2535, 615, 8},  {"mnuViewOptions11", 240, 3240, 2535, 615, 7},
        {"mnuViewOptions6", 6960, 4800, 2535, 615, 6},  {"mnuViewOptions1", 6960, 960, 2535, 615, 5},
        {"mnuViewOptions2", 6960, 1680, 2535, 615, 4},  {"mnuViewOptions3", 6960, 2520, 2535, 615, 3},
        {"mnuViewOptions4", 6960, 3240, 2535, 615, 2},  {"mnuViewOptions5", 6960, 4080, 2535, 615, 1},
        {"mnuViewOptions", 6960, 240, 2535, 615, 0},
    };
    // Every hotspot becomes a Label child of the window, stored in table order.
    for (const Hotspot& h : kHotspots) {
        window.children.push_back(node(std::string(h.name), ControlType::Label,
                                       {rect(0x05, h.left, h.top, h.width, h.height), number(0x12, h.tab),
                                        small(0x1F, 0)}));
    }
    s.tree.root = std::move(window);
    return s;
}

SampleTree chapterTree(const ChapterOptions& o) {
    SampleTree s;
    const std::string name = o.name.empty() ? "frmOptions1" : o.name;
    setIdentity(s, name);
    s.classSize = 128 * 11;
    const ChapterContent c = chapterContent(s, o, seedOf(name));
    // In both patterns the frame stored first gets tab 9 and the other tab 7, with panes 10 and 8;
    // pattern A stores the commentary first, pattern B the core.
    const bool a = o.tabs == TabPattern::A;

    Node window = chapterWindow(name, c.caption, o);
    auto& kids = window.children;
    // The listen frame and its container take tabs 11 and 12 in every window this function builds.
    kids.push_back(listenFrame("Frame3", 120, 6480, 11, soundContainer("OLE1", 12, c.object)));
    Node core = coreFrame(c.coreText, a ? 7 : 9);
    Node commentary = commentaryFrame(c.commentary, a ? 9 : 7);
    if (a) {
        kids.push_back(std::move(commentary));
        kids.push_back(std::move(core));
    } else {
        kids.push_back(std::move(core));
        kids.push_back(std::move(commentary));
    }
    // picOptions(3), (2) and (1) in that order, each with picture tab equal to its index and frame
    // tab three higher, so index 3 uses tabs 3 and 6.
    for (std::uint16_t index : {3, 2, 1}) kids.push_back(leftover(index, index, index + 3, {}));
    kids.push_back(backButton("cmdCancel", 3840, 6600, 0, true));
    s.tree.root = std::move(window);
    return s;
}

SampleTree options12Tree(const ChapterOptions& o) {
    SampleTree s;
    const std::string name = o.name.empty() ? "frmOptions12" : o.name;
    setIdentity(s, name);
    s.classSize = 128 * 14;
    const ChapterContent c = chapterContent(s, o, seedOf(name));

    Node window = chapterWindow(name, c.caption, o);
    auto& kids = window.children;
    kids.push_back(listenFrame("Frame4", 120, 6480, 14, soundContainer("OLE2", 15, c.object)));
    Node commentary = commentaryFrame(c.commentary, 10);
    kids.push_back(std::move(commentary));
    Node core = coreFrame(c.coreText, 8);
    kids.push_back(std::move(core));
    kids.push_back(backButton("cmdCancel", 3840, 6600, 7, true));
    kids.push_back(leftover(3, 2, 5, {}));
    kids.push_back(leftover(2, 1, 4, {}));
    std::vector<Node> hidden;
    hidden.push_back(listenFrame("Frame3", 0, 0, 12, soundContainer("OLE1", 13, c.object)));
    // picOptions(1)'s sample frame holds a second listen frame with the same object, so this
    // window stores the sound object twice.
    kids.push_back(leftover(1, 0, 3, std::move(hidden)));
    kids.push_back(node("Label1", ControlType::Label,
                        {rect(0x05, 2040, 4800, 1095, 375), number(0x12, 6), small(0x1F, 0)}));
    s.tree.root = std::move(window);
    return s;
}

SampleTree options13Tree(const ChapterOptions& o) {
    SampleTree s;
    const std::string name = o.name.empty() ? "frmOptions13" : o.name;
    setIdentity(s, name);
    s.classSize = 128 * 12;
    const ChapterContent c = chapterContent(s, o, seedOf(name));

    Node window = chapterWindow(name, c.caption, o);
    auto& kids = window.children;
    kids.push_back(listenFrame("Frame3", 120, 6480, 12, soundContainer("OLE1", 13, c.object)));
    Node core = coreFrame(c.coreText, 10);
    kids.push_back(std::move(core));
    Node commentary = commentaryFrame(c.commentary, 8);
    kids.push_back(std::move(commentary));
    kids.push_back(backButton("Command1", 3840, 6600, 7, true));
    kids.push_back(leftover(3, 2, 5, {}));
    kids.push_back(leftover(2, 1, 4, {}));
    std::vector<Node> hidden;
    // The hidden cmdCancel sits inside picOptions(1)'s sample frame, while the visible back button
    // is named Command1.
    hidden.push_back(backButton("cmdCancel", 0, 0, 6, false));
    kids.push_back(leftover(1, 0, 3, std::move(hidden)));
    s.tree.root = std::move(window);
    return s;
}

std::vector<SampleTree> catalogueTrees() {
    struct Chapter {
        std::int32_t width, height;
        std::size_t core, commentary, streamSize;
    };
    // frmOptions, frmOptions1 ... frmOptions13.
    static constexpr Chapter kChapters[14] = {
        {8730, 7065, 677, 5298, 89291},   {8745, 7065, 1013, 5135, 105359}, {8760, 7065, 98, 254, 21730},
        {8745, 7050, 305, 3730, 43338},   {8790, 7065, 103, 2242, 24242},   {8730, 7050, 1729, 7996, 161664},
        {8760, 7065, 206, 2200, 33533},   {8730, 7065, 386, 4153, 49474},   {8745, 7065, 700, 3025, 76843},
        {8730, 7050, 302, 2159, 42287},   {8760, 7065, 97, 723, 21180},     {8760, 7050, 105, 335, 21821},
        {8730, 7050, 102, 301, 40362},    {8745, 7065, 390, 5339, 52756},
    };
    std::vector<SampleTree> trees;
    trees.push_back(form1Tree());
    for (std::size_t i = 0; i < 14; ++i) {
        const Chapter& ch = kChapters[i];
        ChapterOptions o;
        // Entry 0 is named frmOptions with no number; every other entry is frmOptions followed by
        // i.
        o.name = i == 0 ? "frmOptions" : "frmOptions" + std::to_string(i);
        o.caption = literal(kChapterTitles[i]);
        o.coreTextSize = ch.core;
        o.commentarySize = ch.commentary;
        o.clientWidth = ch.width;
        o.clientHeight = ch.height;
        // Only frmOptions uses pattern A.
        o.tabs = i == 0 ? TabPattern::A : TabPattern::B;
        // Both time values step by 600000000 per chapter from the ChapterOptions defaults.
        o.firstTime += i * 600'000'000ull;
        o.secondTime += i * 600'000'000ull;
        auto build = [&](const ChapterOptions& options) {
            // frmOptions12 and frmOptions13 have their own layouts; every other chapter uses
            // chapterTree.
            if (i == 12) return options12Tree(options);
            if (i == 13) return options13Tree(options);
            return chapterTree(options);
        };
        // Size the sound object so that the stream comes close to the program's.
        o.soundObjectSize = 0;
        // A first build with an empty sound object gives the stream size without it; the temporary
        // SampleTree lives until write() returns.
        const std::size_t bare = build(o).write().size();
        const std::size_t copies = i == 12 ? 2 : 1;
        // The gap to the target is split across the copies of the object, so frmOptions12 gets
        // half. It rounds down to whole 512-byte blocks with a floor of 512: a gap of 1730 gives
        // 1536, and a stream already at its target still gets 512.
        const std::size_t room = ch.streamSize > bare ? (ch.streamSize - bare) / copies : 0;
        o.soundObjectSize = std::max<std::size_t>(512, room / 512 * 512);
        // Rebuilt with the chosen size; because of the rounding the stream lands near its target
        // rather than exactly on it.
        trees.push_back(build(o));
    }
    return trees;
}

std::vector<std::uint8_t> catalogueImage(const std::vector<SampleTree>& trees) {
    std::vector<std::vector<std::uint8_t>> streams;
    streams.reserve(trees.size());
    // Streams are written in tree order and paired by index with each tree's window guid and class
    // size.
    for (const SampleTree& t : trees) streams.push_back(t.write());
    std::vector<ImageStream> parts;
    for (std::size_t i = 0; i < trees.size(); ++i) {
        parts.push_back(ImageStream{trees[i].tree.windowGuid, trees[i].classSize, streams[i]});
    }
    return writeImage(parts);
}

}  // namespace kestrava::forms::testing

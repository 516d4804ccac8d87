// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/object_streams.h"

#include "base/byte_sink.h"
#include "base/cursor.h"
#include "base/guid.h"
#include "media/rules.h"

namespace kestrava::media {

namespace {

// A 4-byte length (terminating zero included), then the characters.
void putAnsi(ByteSink& out, std::string_view text) {
    out.u32(static_cast<std::uint32_t>(text.size() + 1));
    out.bytes(Bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    out.u8(0);
}

// A presentation's fixed fields after its target device, by offset; the
// u32s at 4, 8 and 12 (the index, the advise flags and a reserved one) are
// not read.
namespace picture_fields {
constexpr std::size_t kAspect = 0;
constexpr std::size_t kWidth = 16;
constexpr std::size_t kHeight = 20;
constexpr std::size_t kDataSize = 24;
constexpr std::size_t kSize = 28;
}  // namespace picture_fields

// Reads a length-prefixed single-byte string.
Result<std::string> takeAnsi(Cursor& in, std::string_view field) {
    const std::size_t at = in.offset();
    const std::uint32_t length = in.u32(rule::kCompObjTruncated);
    if (!in) return in.rejection("the stream ends before the length of the " + std::string(field));
    const Bytes chars = in.bytes(length, rule::kCompObjStringPastEnd, at);
    if (!in) return in.rejection("the " + std::string(field) + " claims " + std::to_string(length) + " bytes");
    std::string text(asChars(chars));
    if (auto nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
    return text;
}

// A clipboard format: 0 for none, a marker and a standard format number, or a
// format name given by its length. Returns the number (0 for none or a name).
// `rule` names a stream that ends too soon.
Result<std::uint32_t> takeClipboardFormat(Cursor& in, std::string_view rule) {
    const std::size_t at = in.offset();
    const std::uint32_t marker = in.u32(rule);
    if (!in) return in.rejection("the stream ends before the clipboard format");
    if (marker == 0) return std::uint32_t{0};
    if (marker == 0xFFFFFFFF || marker == 0xFFFFFFFE) {
        const std::uint32_t format = in.u32(rule);
        if (!in) return in.rejection("the stream ends inside the clipboard format");
        return format;
    }
    in.skip(marker, rule, at);
    if (!in) return in.rejection("the clipboard format name reaches past the end of the stream");
    return std::uint32_t{0};
}

}  // namespace

const std::vector<std::uint8_t>& oleStream() {
    static const std::vector<std::uint8_t> stream = [] {
        std::vector<std::uint8_t> bytes;
        ByteSink out(bytes);
        out.u32(0x02000001);  // version
        out.u32(0);           // flags: embedded, not linked
        out.u32(0);           // link update option
        out.u32(0);           // reserved
        out.u32(0);           // no moniker follows
        return bytes;
    }();
    return stream;
}

const std::vector<std::uint8_t>& compObjStream() {
    static const std::vector<std::uint8_t> stream = [] {
        std::vector<std::uint8_t> bytes;
        ByteSink out(bytes);
        out.u16(0x0001);      // version
        out.u16(0xFFFE);      // byte order mark
        out.u32(0x00000A03);  // format version
        out.u32(0xFFFFFFFF);
        out.bytes(kSoundClassId);
        putAnsi(out, "Wave Sound");
        out.u32(0);  // no clipboard format
        putAnsi(out, "SoundRec");
        out.u32(0x71B239F4);  // the Unicode part follows, all empty
        out.u32(0);
        out.u32(0);
        out.u32(0);
        return bytes;
    }();
    return stream;
}

Result<Identity> parseCompObj(Bytes stream) {
    // Version, byte order mark, format version, a reserved word, the class id.
    constexpr std::size_t kCompObjClassIdOffset = 12;
    constexpr std::size_t kHeaderSize = 28;
    Cursor in(stream);
    const Cursor::Fields header = in.fields<kHeaderSize>(rule::kCompObjTruncated, stream.size());
    if (!in) return in.rejection("the \\1CompObj stream is shorter than its 28-byte header");
    Identity id;
    id.classId = Guid::fromStored(header.bytes(kCompObjClassIdOffset, kHeaderSize - kCompObjClassIdOffset))->toString();
    KESTRAVA_TRY(id.userType, takeAnsi(in, "user type"));
    KESTRAVA_CHECK(takeClipboardFormat(in, rule::kCompObjTruncated));
    KESTRAVA_TRY(id.programId, takeAnsi(in, "program identifier"));
    return id;
}

Result<PresentationPicture> parsePresentation(Bytes stream) {
    namespace pf = picture_fields;
    PresentationPicture picture;
    Cursor in(stream);
    KESTRAVA_TRY(picture.clipboardFormat, takeClipboardFormat(in, rule::kPresentationTruncated));
    // The target device: its size, itself included.
    const std::size_t deviceAt = in.offset();
    const std::uint32_t deviceSize = in.u32(rule::kPresentationTruncated);
    if (!in) return in.rejection("the stream ends before the target device size");
    if (deviceSize >= 4) in.skip(deviceSize - 4, rule::kPresentationTargetDevice, deviceAt);
    if (deviceSize < 4 || !in)
        return reject(rule::kPresentationTargetDevice, deviceAt,
                      "the target device size " + std::to_string(deviceSize) + " does not fit the stream");
    const std::size_t fieldsAt = in.offset();
    const Cursor::Fields f = in.fields<pf::kSize>(rule::kPresentationTruncated);
    if (!in) return in.rejection("the stream ends inside the picture's fixed fields");
    picture.aspect = f.u32(pf::kAspect);
    picture.width = f.u32(pf::kWidth);
    picture.height = f.u32(pf::kHeight);
    const std::uint32_t dataSize = f.u32(pf::kDataSize);
    const std::size_t held = in.left();
    picture.metafile = in.bytes(dataSize, rule::kPresentationDataPastEnd, fieldsAt + pf::kDataSize);
    if (!in)
        return in.rejection("the picture claims " + std::to_string(dataSize) + " bytes, the stream holds " +
                            std::to_string(held));
    return picture;
}

}  // namespace kestrava::media

// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/object_streams.h"

#include "base/byte_sink.h"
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

// Reads a length-prefixed single-byte string at `at`, advancing it.
Result<std::string> takeAnsi(Bytes stream, std::size_t& at, std::string_view field) {
    const auto length = readU32(stream, at);
    if (!length) return reject(rule::kCompObjTruncated, at, "the stream ends before the length of the " + std::string(field));
    const std::size_t from = at + 4;
    if (*length > stream.size() - from)
        return reject(rule::kCompObjStringPastEnd, at,
                      "the " + std::string(field) + " claims " + std::to_string(*length) + " bytes");
    std::string text(asChars(stream.subspan(from, *length)));
    if (auto nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
    at = from + *length;
    return text;
}

// A clipboard format: 0 for none, a marker and a standard format number, or a
// format name given by its length. Returns the number (0 for none or a name).
Result<std::uint32_t> takeClipboardFormat(Bytes stream, std::size_t& at, std::string_view rule) {
    const auto marker = readU32(stream, at);
    if (!marker) return reject(std::string(rule), at, "the stream ends before the clipboard format");
    if (*marker == 0) {
        at += 4;
        return std::uint32_t{0};
    }
    if (*marker == 0xFFFFFFFF || *marker == 0xFFFFFFFE) {
        const auto format = readU32(stream, at + 4);
        if (!format) return reject(std::string(rule), at + 4, "the stream ends inside the clipboard format");
        at += 8;
        return *format;
    }
    if (*marker > stream.size() - at - 4)
        return reject(std::string(rule), at, "the clipboard format name reaches past the end of the stream");
    at += 4 + *marker;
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
    if (stream.size() < kHeaderSize)
        return reject(rule::kCompObjTruncated, stream.size(), "the \\1CompObj stream is shorter than its 28-byte header");
    Identity id;
    id.classId = Guid::fromStored(stream.subspan(kCompObjClassIdOffset))->toString();
    std::size_t at = kHeaderSize;
    auto userType = takeAnsi(stream, at, "user type");
    if (!userType) return userType.rejection();
    id.userType = std::move(*userType);
    if (auto format = takeClipboardFormat(stream, at, rule::kCompObjTruncated); !format) return format.rejection();
    auto programId = takeAnsi(stream, at, "program identifier");
    if (!programId) return programId.rejection();
    id.programId = std::move(*programId);
    return id;
}

Result<PresentationPicture> parsePresentation(Bytes stream) {
    PresentationPicture picture;
    std::size_t at = 0;
    auto format = takeClipboardFormat(stream, at, rule::kPresentationTruncated);
    if (!format) return format.rejection();
    picture.clipboardFormat = *format;
    const auto deviceSize = readU32(stream, at);
    if (!deviceSize) return reject(rule::kPresentationTruncated, at, "the stream ends before the target device size");
    if (*deviceSize < 4 || *deviceSize - 4 > stream.size() - at - 4)
        return reject(rule::kPresentationTargetDevice, at, "the target device size " + std::to_string(*deviceSize) +
                                                            " does not fit the stream");
    at += *deviceSize;
    // aspect, lindex, advise flags, reserved, width, height, data size
    if (stream.size() - at < 28)
        return reject(rule::kPresentationTruncated, at, "the stream ends inside the picture's fixed fields");
    picture.aspect = *readU32(stream, at);
    picture.width = *readU32(stream, at + 16);
    picture.height = *readU32(stream, at + 20);
    const std::uint32_t dataSize = *readU32(stream, at + 24);
    at += 28;
    if (dataSize > stream.size() - at)
        return reject(rule::kPresentationDataPastEnd, at - 4,
                      "the picture claims " + std::to_string(dataSize) + " bytes, the stream holds " +
                          std::to_string(stream.size() - at));
    picture.metafile = stream.subspan(at, dataSize);
    return picture;
}

}  // namespace kestrava::media

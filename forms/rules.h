// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Stable names of the rules a window directory, a description stream or a
// record's property values can break. Every rejection carries one of these.

#include <string_view>

namespace kestrava::forms::rule {

// Window directory.
inline constexpr std::string_view kDirectoryBounds = "directory-bounds";  // entry lies outside the image
inline constexpr std::string_view kEntrySize = "entry-size";              // entry size field is not 80
inline constexpr std::string_view kStreamLocation = "stream-location";    // stream lies outside the image

// Stream header.
inline constexpr std::string_view kHeaderSize = "header-size";            // shorter than the 93-byte header
inline constexpr std::string_view kMagic = "magic";                       // not FF CC 31 00
inline constexpr std::string_view kWindowTypeGuid = "window-type-guid";   // not the window type's class id
inline constexpr std::string_view kReservedBytes = "reserved-bytes";      // reserved header bytes not zero
inline constexpr std::string_view kRemainingLength = "remaining-length";  // not the stream size minus 89

// Control records.
inline constexpr std::string_view kRecordPastEnd = "record-past-end";      // length runs past the stream
inline constexpr std::string_view kRecordTooShort = "record-too-short";    // cannot hold its fixed fields
inline constexpr std::string_view kRecordTerminator = "record-terminator"; // last byte is not 0xFF
inline constexpr std::string_view kNameLength = "name-length";             // name reaches the terminator
inline constexpr std::string_view kNameTerminator = "name-terminator";     // name not followed by zero
inline constexpr std::string_view kControlType = "control-type";           // not one of the seven types
inline constexpr std::string_view kFirstRecord = "first-record";           // first record not window, id 0
inline constexpr std::string_view kWindowRecord = "window-record";         // a later record of window type
inline constexpr std::string_view kControlIdRange = "control-id-range";    // id above the header's highest
inline constexpr std::string_view kControlIdOrder = "control-id-order";    // ids not by first appearance
inline constexpr std::string_view kHighestControlId = "highest-control-id";// header's highest id never used

// Nesting codes.
inline constexpr std::string_view kNestingCode = "nesting-code";            // byte is not 0x01 to 0x04
inline constexpr std::string_view kNoOpenContainer = "no-open-container";   // 0x02 or 0x03 at top level
inline constexpr std::string_view kOpenAfterClose = "open-after-close";     // 0x01 right after 0x02
inline constexpr std::string_view kMissingEndCode = "missing-end-code";     // stream ends before 0x04
inline constexpr std::string_view kEndWhileOpen = "end-while-open";         // 0x04 inside a container
inline constexpr std::string_view kTrailingBytes = "trailing-bytes";        // bytes after 0x04
inline constexpr std::string_view kNestingDepth = "nesting-depth";          // containers nested too deep

// Property values.
inline constexpr std::string_view kUnknownOpcode = "unknown-opcode";        // opcode not in the type's table
inline constexpr std::string_view kValuePastEnd = "value-past-end";         // value reaches the terminator
inline constexpr std::string_view kStringTerminator = "string-terminator";  // string not followed by zero
inline constexpr std::string_view kPictureTag = "picture-tag";              // lacks 6C 74 00 00
inline constexpr std::string_view kPictureLength = "picture-length";        // image length is not total - 8
inline constexpr std::string_view kFontVersion = "font-version";            // persisted font version not 1
inline constexpr std::string_view kObjectHeaderLength = "object-header-length";  // object header not 24

}  // namespace kestrava::forms::rule

// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Stable names of the rules a sound object, its compound file, its streams,
// its recording and the recording's audio can break. Every rejection that
// media/ makes carries one of these.

#include <string_view>

namespace kestrava::media::rule {

// Compound file header and FAT.
inline constexpr std::string_view kHeaderTruncated = "header-truncated";        // shorter than its header sector
inline constexpr std::string_view kBadSignature = "bad-signature";              // not D0 CF 11 E0 A1 B1 1A E1
inline constexpr std::string_view kByteOrder = "byte-order";                    // byte order mark not 0xFFFE
inline constexpr std::string_view kVersion = "version";                         // not 3 with shift 9 or 4 with 12
inline constexpr std::string_view kMiniSectorShift = "mini-sector-shift";       // not 6
inline constexpr std::string_view kMiniStreamCutoff = "mini-stream-cutoff";     // not 4096
inline constexpr std::string_view kFatCount = "fat-count";                      // more FAT sectors than the file has
inline constexpr std::string_view kFatSectorOutOfRange = "fat-sector-out-of-range";
inline constexpr std::string_view kDifatSectorOutOfRange = "difat-sector-out-of-range";
inline constexpr std::string_view kDifatChainCycle = "difat-chain-cycle";
inline constexpr std::string_view kDifatSectorTruncated = "difat-sector-truncated";

// Sector chains and stream sizes.
inline constexpr std::string_view kSectorOutOfRange = "sector-out-of-range";    // beyond the file
inline constexpr std::string_view kSectorNotInFat = "sector-not-in-fat";        // beyond what the FAT covers
inline constexpr std::string_view kFatChainCycle = "fat-chain-cycle";
inline constexpr std::string_view kMiniSectorOutOfRange = "mini-sector-out-of-range";
inline constexpr std::string_view kMiniFatChainCycle = "mini-fat-chain-cycle";
inline constexpr std::string_view kStreamSizePastEnd = "stream-size-past-end";  // more bytes than the chain holds

// Directory.
inline constexpr std::string_view kDirectoryTruncated = "directory-truncated";
inline constexpr std::string_view kMissingRootEntry = "missing-root-entry";
inline constexpr std::string_view kDirectoryEntryOutOfRange = "directory-entry-out-of-range";
inline constexpr std::string_view kDirectoryTreeCycle = "directory-tree-cycle";
inline constexpr std::string_view kDirectoryEntryType = "directory-entry-type";  // in the tree, neither stream nor storage

// The sound object's streams.
inline constexpr std::string_view kMissingStream = "missing-stream";
inline constexpr std::string_view kCompObjTruncated = "compobj-truncated";
inline constexpr std::string_view kCompObjStringPastEnd = "compobj-string-past-end";
inline constexpr std::string_view kPresentationTruncated = "presentation-truncated";
inline constexpr std::string_view kPresentationTargetDevice = "presentation-target-device";
inline constexpr std::string_view kPresentationDataPastEnd = "presentation-data-past-end";
inline constexpr std::string_view kNativeTruncated = "native-truncated";              // no room for its size
inline constexpr std::string_view kNativeSizePastStream = "native-size-past-stream";

// The presentation picture's metafile and the bitmap it draws.
inline constexpr std::string_view kMetafileHeader = "metafile-header";            // no whole metafile header
inline constexpr std::string_view kMetafileEnd = "metafile-end";                  // no end-of-file record
inline constexpr std::string_view kMetafileRecordSize = "metafile-record-size";   // under 3 words or past the end
inline constexpr std::string_view kMetafileNoBitmap = "metafile-no-bitmap";       // no record draws a bitmap
inline constexpr std::string_view kBitmapHeader = "bitmap-header";                // no 40-byte information header
inline constexpr std::string_view kBitmapSize = "bitmap-size";                    // not 1 to 4096 pixels each way
inline constexpr std::string_view kBitmapCompression = "bitmap-compression";
inline constexpr std::string_view kBitmapDepth = "bitmap-depth";                  // not 1, 4, 8, 24 or 32 bits
inline constexpr std::string_view kBitmapPalette = "bitmap-palette";              // a colour the palette lacks
inline constexpr std::string_view kBitmapTruncated = "bitmap-truncated";          // pixels past the record's end

// The recording (RIFF WAVE).
inline constexpr std::string_view kRiffSignature = "riff-signature";
inline constexpr std::string_view kRiffTruncated = "riff-truncated";
inline constexpr std::string_view kRiffFormType = "riff-form-type";              // not "WAVE"
inline constexpr std::string_view kRiffSizePastEnd = "riff-size-past-end";
inline constexpr std::string_view kChunkHeaderPastEnd = "chunk-header-past-end";
inline constexpr std::string_view kChunkPastEnd = "chunk-past-end";
inline constexpr std::string_view kFmtTooShort = "fmt-too-short";
inline constexpr std::string_view kFmtExtensionPastEnd = "fmt-extension-past-end";
inline constexpr std::string_view kMissingFmtChunk = "missing-fmt-chunk";
inline constexpr std::string_view kMissingDataChunk = "missing-data-chunk";

// Decoding the recording's audio.
inline constexpr std::string_view kWmaFormatTag = "wma-format-tag";
inline constexpr std::string_view kWmaChannels = "wma-channels";
inline constexpr std::string_view kWmaFormatValues = "wma-format-values";
inline constexpr std::string_view kWmaPartialBlock = "wma-partial-block";
inline constexpr std::string_view kWmaDecoderMissing = "wma-decoder-missing";
inline constexpr std::string_view kWmaDecoderOpen = "wma-decoder-open";
inline constexpr std::string_view kWmaSampleFormat = "wma-sample-format";
inline constexpr std::string_view kWmaOutOfMemory = "wma-out-of-memory";
inline constexpr std::string_view kWmaBlockUndecodable = "wma-block-undecodable";
inline constexpr std::string_view kWmaFlush = "wma-flush";

}  // namespace kestrava::media::rule

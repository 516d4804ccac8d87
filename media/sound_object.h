// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The embedded sound object: an OLE compound file with the streams \1Ole,
// \1CompObj, \2OlePres000 and \1Ole10Native, the last holding the recording.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/result.h"
#include "media/recording.h"

namespace kestrava::media {

struct Identity {
    std::string classId;       // "{0003000D-0000-0000-C000-000000000046}"
    std::string userType;      // "Wave Sound"
    std::string programId;     // "SoundRec"
};

struct PresentationPicture {
    std::uint32_t clipboardFormat = 0;  // 3: metafile picture
    std::uint32_t aspect = 0;           // 1: content
    std::uint32_t width = 0, height = 0;  // hundredths of a millimetre
    Bytes metafile;
};

struct SoundObject {
    Bytes file;                    // the compound file
    std::uint64_t modificationTime = 0;  // root entry, FILETIME
    Identity identity;
    PresentationPicture picture;   // metafile views into presentationData
    std::vector<std::uint8_t> presentationData;  // the \2OlePres000 stream, gathered from the mini stream
    std::vector<std::uint8_t> nativeStream;  // gathered from its sector chain
    Recording recording;           // views into nativeStream
    // SoundObject holds views into its own vectors; it is movable but not copyable.
    SoundObject() = default;
    SoundObject(SoundObject&&) = default;
    SoundObject& operator=(SoundObject&&) = default;
    SoundObject(const SoundObject&) = delete;
    SoundObject& operator=(const SoundObject&) = delete;
};

// The largest data size D of a recording that a sound object holds in the
// stored layout, where the header lists every FAT sector: with its 109 FAT
// sectors the file has 11 + 108 + ceil(S / 512) sectors after the header, at
// most 128 x 109, which leaves 13,833 sectors for the native stream of
// S = D + 72 bytes. In whole 64-byte blocks that is 7,082,368 bytes, just
// under two hours at 1000 bytes a second.
inline constexpr std::size_t kMaxStoredFatSectors = 109;
inline constexpr std::size_t kMaxRecordingDataSize =
    ((128 * kMaxStoredFatSectors - 11 - (kMaxStoredFatSectors - 1)) * 512 - 72) / 64 * 64;

// Reads any valid compound file (major version 3 or 4); never follows a sector
// outside the file, never loops on a cyclic chain, checks every size.
Result<SoundObject> openSoundObject(Bytes compoundFile);

// Writes the compound file in the stored layout around `recordingRiff`
// (a RIFF WAVE file as writeRecording makes it) with the root's modification time.
std::vector<std::uint8_t> writeSoundObject(Bytes recordingRiff, std::uint64_t modificationTime);

// The 24-byte object header followed by the compound file, as an OLE
// container record's object data stores it.
std::vector<std::uint8_t> writeObjectData(Bytes compoundFile, std::uint64_t firstTime, std::uint64_t secondTime);

// The constant presentation stream (3248 bytes) with its loudspeaker bitmap.
const std::vector<std::uint8_t>& presentationStream();
// The 32x32 loudspeaker as 24-bit RGB rows, top row first (for drawing).
std::vector<std::uint8_t> loudspeakerRgb();

}  // namespace kestrava::media

// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The small streams of an embedded sound object: their names, the constant
// \1Ole and \1CompObj streams this system writes, and the readers of the
// identity (\1CompObj) and of the cached presentation picture (\2OlePres000).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "base/result.h"
#include "media/sound_object.h"

namespace kestrava::media {

inline constexpr std::u16string_view kOleStreamName = u"\u0001Ole";
inline constexpr std::u16string_view kCompObjStreamName = u"\u0001CompObj";
inline constexpr std::u16string_view kPresentationStreamName = u"\u0002OlePres000";
inline constexpr std::u16string_view kNativeStreamName = u"\u0001Ole10Native";

// {0003000D-0000-0000-C000-000000000046} in its stored byte order.
inline constexpr std::array<std::uint8_t, 16> kSoundClassId = {0x0D, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                               0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

inline constexpr std::uint32_t kMetafilePictureFormat = 3;
inline constexpr std::uint32_t kContentAspect = 1;
inline constexpr std::uint32_t kPictureExtent = 846;  // hundredths of a millimetre, 32 pixels

const std::vector<std::uint8_t>& oleStream();      // 20 bytes
const std::vector<std::uint8_t>& compObjStream();  // 76 bytes

Result<Identity> parseCompObj(Bytes stream);
// The picture's metafile is a view into `stream`.
Result<PresentationPicture> parsePresentation(Bytes stream);

}  // namespace kestrava::media

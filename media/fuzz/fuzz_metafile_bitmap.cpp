// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the presented picture's readers: as a metafile
// whose first bitmap is decoded, and as the compound file of an embedded
// object whose presentation stream holds that metafile. Either may reject;
// a bitmap that decodes has the size it claims.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "media/metafile_bitmap.h"

namespace {

void check(const kestrava::Result<kestrava::media::RgbBitmap>& bitmap, std::size_t size) {
    if (!bitmap) {
        if (bitmap.rejection().offset > size) std::abort();
        return;
    }
    if (bitmap->width < 1 || bitmap->width > 4096 || bitmap->height < 1 || bitmap->height > 4096) std::abort();
    if (bitmap->rgb.size() != static_cast<std::size_t>(bitmap->width) * static_cast<std::size_t>(bitmap->height) * 3)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const kestrava::Bytes bytes(data, size);
    check(kestrava::media::decodeMetafileBitmap(bytes), size);
    // Offsets of a compound file's rejections count in its streams, not in the file.
    const auto presented = kestrava::media::presentedBitmap(bytes);
    if (presented) check(presented, size);
    return 0;
}

// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes seed inputs for fuzz_metafile_bitmap into the directory given: the
// loudspeaker picture's metafile and a whole sound object holding it, and
// small metafiles drawing bitmaps of each understood depth with each of the
// three drawing records, bottom-up and top-down, with and without the
// placeable header.
#include <cstdint>
#include <string>
#include <vector>

#include "base/seed_files.h"
#include "media/recording.h"
#include "media/sound_object.h"

namespace {

using Buffer = std::vector<std::uint8_t>;

void put(Buffer& b, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A device-independent bitmap of `width` x `height` pixels, `bits` deep,
// stored bottom-up unless the height is negative.
Buffer dib(int width, int height, int bits) {
    Buffer b;
    const int colours = bits <= 8 ? 1 << bits : 0;
    put(b, 40, 4);
    put(b, static_cast<std::uint32_t>(width), 4);
    put(b, static_cast<std::uint32_t>(height), 4);
    put(b, 1, 2);
    put(b, static_cast<std::uint32_t>(bits), 2);
    for (int i = 0; i < 6; ++i) put(b, 0, 4);  // compression, image size, resolutions, colours used, important
    for (int c = 0; c < colours; ++c) put(b, static_cast<std::uint32_t>(c * 0x010203), 4);
    const int rowBytes = (width * bits + 31) / 32 * 4;
    const int rows = height < 0 ? -height : height;
    for (int i = 0; i < rowBytes * rows; ++i) b.push_back(static_cast<std::uint8_t>(i * 37 % (colours ? colours : 256)));
    return b;
}

// A metafile of one drawing record (function `function`) and the end record.
Buffer metafile(std::uint16_t function, const Buffer& bitmap, bool placeable) {
    Buffer record;
    const int fixedWords = function == 0x0940 ? 6 : function == 0x0B41 ? 8 : 9;
    put(record, 0x00CC0020, 4);  // raster operation: copy
    for (int i = 0; i < fixedWords; ++i) put(record, 16, 2);
    record.insert(record.end(), bitmap.begin(), bitmap.end());
    if (record.size() % 2) record.push_back(0);
    const auto recordWords = static_cast<std::uint32_t>(3 + record.size() / 2);

    Buffer m;
    if (placeable) {
        put(m, 0x9AC6CDD7, 4);
        for (int i = 0; i < 9; ++i) put(m, i == 5 ? 1440 : 0, 2);
    }
    put(m, 1, 2);
    put(m, 9, 2);
    put(m, 0x0300, 2);
    put(m, 9 + recordWords + 3, 4);
    put(m, 0, 2);
    put(m, recordWords, 4);
    put(m, 0, 2);
    put(m, recordWords, 4);
    put(m, function, 2);
    m.insert(m.end(), record.begin(), record.end());
    put(m, 3, 4);
    put(m, 0, 2);
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    const auto seeds = kestrava::fuzzing::seedDirectory(argc, argv);
    if (!seeds) return 2;
    const std::string& dir = *seeds;
    using namespace kestrava::media;
    bool ok = true;
    const auto& presentation = presentationStream();
    ok &= kestrava::fuzzing::writeSeed(dir, "loudspeaker.wmf", Buffer(presentation.begin() + 40, presentation.end()));
    ok &= kestrava::fuzzing::writeSeed(dir, "sound_object", writeSoundObject(writeRecording(Buffer(640, 0x55)), 127673989053500000ULL));
    const std::uint16_t functions[] = {0x0940, 0x0B41, 0x0F43};
    int n = 0;
    for (int bits : {1, 4, 8, 24, 32}) {
        const std::uint16_t function = functions[n % 3];
        ok &= kestrava::fuzzing::writeSeed(dir, "bitmap_" + std::to_string(bits) + ".wmf", metafile(function, dib(5, 3, bits), n % 2 == 0));
        ok &= kestrava::fuzzing::writeSeed(dir, "top_down_" + std::to_string(bits) + ".wmf", metafile(function, dib(3, -2, bits), false));
        ++n;
    }
    return ok ? 0 : 1;
}

// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reads any bytes as a window description stream and decodes every record's
// properties. A stream that reads must also write back to the same bytes,
// and a copy of it must give the same tree.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "forms/stream.h"
#include "forms/writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrava::forms;
    const kestrava::Bytes bytes(data, size);
    auto stream = readStream(bytes);
    if (!stream) {
        if (stream.rejection().offset > size) std::abort();
        return 0;
    }
    const auto tree = decodeTree(*stream);
    const auto written = writeStream(tree);
    if (written.size() != size || std::memcmp(written.data(), data, size) != 0) std::abort();
    const Stream copy = *stream;
    stream = Stream{};  // the copy must not lean on the original's records
    if (decodeTree(copy) != tree) std::abort();
    return 0;
}

// Reads any bytes as a window description stream and decodes every record's
// properties. A stream that reads must also write back to the same bytes.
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
    auto tree = decodeTree(*stream);
    if (!tree) std::abort();  // readStream already checked every record's values
    const auto written = writeStream(*tree);
    if (written.size() != size || std::memcmp(written.data(), data, size) != 0) std::abort();
    return 0;
}

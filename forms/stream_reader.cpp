#include <algorithm>

#include "forms/stream.h"
#include "forms/stream_reading.h"

namespace kestrava::forms {

namespace {

// A sink for reads that only check the values.
struct IgnoreValues {
    void operator()(const Property&) const {}
};

}  // namespace

Result<void> readStream(Bytes s, Stream& into) {
    IgnoreValues ignore;
    return StreamReader<IgnoreValues>(s, ignore).readInto(into);
}

std::optional<Guid> peekInterfaceGuid(Bytes s) {
    if (s.size() < kInterfaceGuidOffset) return std::nullopt;
    return Guid::fromStored(s.subspan(kInterfaceGuidOffset));
}

Result<Stream> readStream(Bytes s) {
    Stream stream;
    KESTRAVA_CHECK(readStream(s, stream));
    return stream;
}


Stream::Stream(const Stream& other)
    : header(other.header), root(other.root), records_(other.records_) {
    // The copied records point into `other`'s array: move each view to the
    // same place in this one.
    const Record* const from = other.records_.data();
    Record* const to = records_.data();
    const auto rebase = [&](RecordList& list) {
        if (list.first_ == nullptr) return;
        list.first_ = to + (list.first_ - from);
        list.last_ = to + (list.last_ - from);
    };
    for (Record& record : records_) rebase(record.children);
    if (!records_.empty()) root = records_.front();
}

Stream& Stream::operator=(const Stream& other) {
    if (this != &other) *this = Stream(other);
    return *this;
}

namespace {

std::size_t depthBelow(const Record& r) {
    std::size_t deepest = 0;
    for (const Record& child : r.children) deepest = std::max(deepest, 1 + depthBelow(child));
    return deepest;
}

}  // namespace

std::size_t Stream::deepestNesting() const { return depthBelow(root); }

}  // namespace kestrava::forms

// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/stream.h"

#include <algorithm>

namespace kestrava::forms {

// Only the first valueCount_ value slots are copied, so the copy keeps no spare room for a later
// read into it.
Stream::Stream(const Stream& other)
    : header(other.header),
      root(other.root),
      records_(other.records_),
      valueSlots_(other.valueSlots_.begin(), other.valueSlots_.begin() + static_cast<std::ptrdiff_t>(other.valueCount_)),
      valueCount_(other.valueCount_) {
    // The copied records point into `other`'s arrays: move each view to the
    // same place in these.
    const Record* const fromRecords = other.records_.data();
    Record* const toRecords = records_.data();
    const Property* const fromValues = other.valueSlots_.data();
    const Property* const toValues = valueSlots_.data();
    for (Record& record : records_) {
        RecordList& children = record.children;
        if (children.first_ != nullptr) {
            // Views are moved by their distance from the array start: a first_ at other's record 3
            // becomes records_ + 3.
            children.first_ = toRecords + (children.first_ - fromRecords);
            children.last_ = toRecords + (children.last_ - fromRecords);
        }
        if (record.values_ != nullptr) record.values_ = toValues + (record.values_ - fromValues);
    }
    // root is a copy of the first record, so it is copied again after the views are moved, or its
    // children would still point into `other`.
    if (!records_.empty()) root = records_.front();
}

Stream& Stream::operator=(const Stream& other) {
    // Builds a rebased copy and move-assigns it; the moved vectors keep their buffers, so the
    // views stay valid.
    if (this != &other) *this = Stream(other);
    return *this;
}

namespace {

std::size_t depthBelow(const Record& r) {
    std::size_t deepest = 0;
    // A leaf gives 0. For a window holding a frame that holds a button, this gives 1 + (1 + 0) =
    // 2.
    for (const Record& child : r.children) deepest = std::max(deepest, 1 + depthBelow(child));
    return deepest;
}

}  // namespace

std::size_t Stream::deepestNesting() const { return depthBelow(root); }

}  // namespace kestrava::forms

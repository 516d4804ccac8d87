// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/compiler/stream_survey.h"

#include <algorithm>
#include <initializer_list>

namespace kestrava::content {
namespace {

// Appends `record` and then each of its descendants, depth first, so the vector holds the tree in
// pre-order. It stores addresses, so the vector is only usable while `stream` is alive.
void collectRecords(const forms::Record& record, std::vector<const forms::Record*>& out) {
    out.push_back(&record);
    for (const auto& child : record.children) collectRecords(child, out);
}

// Sorts one gap between records by its exact bytes. It checks six known runs and counts anything
// else as `other`. A gap must match a whole pattern: {0x02, 0x03} counts as closeThenSibling, but
// {0x02, 0x02, 0x03} counts as other. An empty gap matches none of the patterns, so it also counts
// as other.
void count(Bytes run, NestingCodeTally& tally) {
    auto is = [&](std::initializer_list<std::uint8_t> codes) {
        return run.size() == codes.size() && std::equal(codes.begin(), codes.end(), run.begin());
    };
    if (is({0x01})) ++tally.firstChild;
    else if (is({0x03})) ++tally.nextSibling;
    else if (is({0x02, 0x03})) ++tally.closeThenSibling;
    else if (is({0x02, 0x04})) ++tally.closeThenEnd;
    else if (is({0x02, 0x02, 0x02, 0x03})) ++tally.threeClosesThenSibling;
    else if (is({0x02, 0x02, 0x02, 0x04})) ++tally.threeClosesThenEnd;
    else ++tally.other;
}

}  // namespace

void tallyNestingCodes(Bytes bytes, const forms::Stream& stream, NestingCodeTally& tally) {
    std::vector<const forms::Record*> records;
    collectRecords(stream.root, records);
    // Records lie in pre-order; the codes fill the gaps between them.
    for (std::size_t i = 0; i < records.size(); ++i) {
        // The gap starts where record i ends and runs to where the next record in pre-order
        // starts. For the last record it runs to the end of the bytes. For example, a record at 10
        // with length 5, followed by a record at 17, leaves the run of bytes 15 and 16.
        const std::size_t from = records[i]->offset + records[i]->length;
        const std::size_t to = i + 1 < records.size() ? records[i + 1]->offset : bytes.size();
        // Overlapping records or an offset past the end would give a negative or out-of-range
        // span. Such a gap is counted as `other` and is not read.
        if (from > to || to > bytes.size()) {
            ++tally.other;
            continue;
        }
        count(bytes.subspan(from, to - from), tally);
    }
}

// Window has no tab index. The return after the switch covers values outside the enumerators.
std::optional<std::uint8_t> tabIndexOpcode(forms::ControlType type) {
    switch (type) {
    case forms::ControlType::PictureBox:
    case forms::ControlType::Label:
    case forms::ControlType::TextBox:
    case forms::ControlType::Frame: return 0x12;
    case forms::ControlType::CommandButton: return 0x11;
    case forms::ControlType::OleContainer: return 0x0F;
    case forms::ControlType::Window: return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace kestrava::content

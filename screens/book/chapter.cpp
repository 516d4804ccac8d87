// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/book/chapter.h"

#include <algorithm>

#include "base/cp1256.h"
#include "base/verse_lines.h"
#include "forms/opcodes.h"

namespace kestrava::book {

namespace {

using forms::ControlType;
using forms::Record;
namespace op = forms::opcodes;

// Looks up the value stored under `opcode` and gives it only when it holds the alternative `V`;
// nullptr when the record has no such value or it holds another type.
template <class V>
const V* valueOf(const Record& record, std::uint8_t opcode) {
    const forms::Value* v = forms::findValue(record.values(), opcode);
    return v ? std::get_if<V>(v) : nullptr;
}

// Where a control lies in its container; panes are ordered by it.
const forms::ControlRect* rectOf(const Record& record) {
    // Only text boxes, frames and picture boxes carry a rect. For any other control this gives
    // nullptr, and collect then places that control, and its children, at its parent's own offset.
    switch (record.type) {
        case ControlType::TextBox: return valueOf<forms::ControlRect>(record, op::text_box::kRect);
        case ControlType::Frame: return valueOf<forms::ControlRect>(record, op::frame::kRect);
        case ControlType::PictureBox: return valueOf<forms::ControlRect>(record, op::picture_box::kRect);
        default: return nullptr;
    }
}

// A pane with its position in the whole window, not in its frame, so panes from different frames
// can be sorted against each other.
struct Placed {
    Pane pane;
    int top = 0, left = 0;  // twips in the window
};

// Walks the records below `parent`, which lies at (top, left) in the window
// and has `caption` when it is a frame.
void collect(const Record& parent, const std::u16string& caption, int top, int left, Chapter& chapter,
             std::vector<Placed>& panes) {
    for (const Record& r : parent.children) {
        const forms::ControlRect* rect = rectOf(r);
        // Offsets add up down the tree. For example, a frame at (1200, 300) holding a text box at
        // (100, 50) puts that pane at (1300, 350).
        const int y = top + (rect ? rect->top : 0), x = left + (rect ? rect->left : 0);
        switch (r.type) {
            case ControlType::TextBox:
                // A text box with no text or an empty one gives no pane. `caption` is the caption
                // of the frame directly above it, or empty.
                if (const auto* text = valueOf<forms::Text>(r, op::text_box::kText); text && !text->bytes.empty()) {
                    Placed p{{std::string(r.name), caption, fromCp1256(text->bytes), {}}, y, x};
                    // Without a stored font the pane keeps a default-constructed one.
                    if (const auto* font = valueOf<forms::Font>(r, op::text_box::kFont)) p.pane.font = *font;
                    panes.push_back(std::move(p));
                }
                break;
            // An OLE container gives a sound object only when it has object data. Sound objects
            // keep record order and are never sorted.
            case ControlType::OleContainer:
                if (const auto* object = valueOf<forms::ObjectData>(r, op::ole::kObjectData))
                    chapter.soundObjects.push_back({std::string(r.name), object->compoundFile});
                break;
            // Every other control is walked into. Only a frame hands its own caption down, so a
            // text box inside a non-frame container gets an empty frame caption even when a frame
            // lies further up.
            default: {
                const auto* frameCaption =
                    r.type == ControlType::Frame ? valueOf<forms::Text>(r, op::frame::kCaption) : nullptr;
                collect(r, frameCaption ? fromCp1256(frameCaption->bytes) : std::u16string(), y, x, chapter, panes);
            }
        }
    }
}

}  // namespace

Chapter readChapter(const forms::Stream& stream, std::uint32_t classIndex,
                    std::span<const media::ChapterTimings> timings) {
    Chapter chapter;
    chapter.classIndex = classIndex;
    chapter.className = std::string(stream.root.name);
    // Without a caption value in the window's own record, the caption stays empty.
    if (const auto* caption = valueOf<forms::Text>(stream.root, op::window::kCaption))
        chapter.caption = fromCp1256(caption->bytes);

    std::vector<Placed> placed;
    collect(stream.root, {}, 0, 0, chapter, placed);
    // A stable sort, so panes at the same place keep record order. For example, panes at (600,
    // 4000), (600, 200) and (100, 900) sort as (100, 900), (600, 4000), (600, 200): top first,
    // then the larger left.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.top != b.top ? a.top < b.top : a.left > b.left;  // right to left along a row
    });
    for (Placed& p : placed) chapter.panes.push_back(std::move(p.pane));

    // Only the first timings entry naming this window applies. A chapter without one returns here,
    // with no core pane, no verses, no timings and an empty commentary.
    const auto timed = std::find_if(timings.begin(), timings.end(),
                                    [&](const media::ChapterTimings& t) { return t.window == chapter.className; });
    if (timed == timings.end()) return chapter;
    for (std::size_t i = 0; i < chapter.panes.size(); ++i) {
        const Pane& pane = chapter.panes[i];
        if (pane.control == timed->pane) {
            chapter.corePane = i;
            chapter.timings = timed->verses;
            // The verses are the line texts that verseLines gives for the core pane, in its order.
            for (const auto& line : verseLines(std::u16string_view(pane.text))) chapter.verses.emplace_back(line.text);
        } else if (chapter.commentary.empty()) {
            chapter.commentary = pane.text;
        }
    }
    return chapter;
}

}  // namespace kestrava::book

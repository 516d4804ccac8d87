// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What one window of the book holds, read from its description stream: its
// caption, the texts of its panes in reading order (a chapter's verses and
// commentary among them), its recordings' sound objects and, for a chapter
// with a timed recording, when each verse is read. Knows nothing of Qt.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "forms/properties.h"
#include "forms/stream.h"
#include "media/verse_timings.h"

namespace kestrava::book {

// A text box with a stored text.
struct Pane {
    std::string control;          // the text box's name
    std::u16string frameCaption;  // of the frame around it ("المتن", "الشرح"); empty when none
    std::u16string text;          // one LF a line break
    forms::Font font;             // as stored; its name is a view into the program image
};

// A listening control's recording.
struct SoundObject {
    std::string control;  // the OLE container's name
    Bytes compoundFile;   // a view into the program image
};

struct Chapter {
    std::uint32_t classIndex = 0;
    std::string className;
    std::u16string caption;
    std::vector<Pane> panes;                 // rows top to bottom, a row right to left
    std::vector<SoundObject> soundObjects;   // in record order
    // Of panes, the one that the timed recording follows (the core text).
    std::optional<std::size_t> corePane;
    std::vector<std::u16string> verses;      // its non-blank lines, in reading order
    std::u16string commentary;               // the other pane's text; empty when there is none
    std::span<const media::VerseTiming> timings;  // one a verse; empty without a timed recording
};

// The chapter in `stream`, window class `classIndex`; `timings` are the
// chapters' verse timings, of which the one naming this window applies.
Chapter readChapter(const forms::Stream& stream, std::uint32_t classIndex,
                    std::span<const media::ChapterTimings> timings);

}  // namespace kestrava::book

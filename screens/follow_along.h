// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Follow-along in a chapter window: while one of the window's listening
// controls plays its recording, the verse being read is marked in the
// core-text pane with a background colour. The mark is not a selection: the
// reader's selection and scroll position stay as they are, unless the verse
// lies out of view, when the pane scrolls to show it. The mark goes when the
// playing ends or stops, and with the window. A screen reader hears the verse
// being read as the pane's description.

#include <optional>
#include <span>

#include <QObject>
#include <QTimer>

#include "media/verse_timings.h"
#include "runtime/window_instance.h"

namespace kestrava::audio {
class ListeningPlayer;
}

namespace kestrava::runtime {
class FormWindow;
class TextBoxControl;
}  // namespace kestrava::runtime

namespace kestrava::screens {

class FollowAlong : public QObject {
    Q_OBJECT
public:
    // Follows every listening control of `window` in the pane `timings` names;
    // does nothing when the window has no such pane. A child of the window.
    static void attach(runtime::FormWindow& window, const media::ChapterTimings& timings);

    // The index of the verse marked now, if any.
    std::optional<std::size_t> markedVerse() const { return marked_; }

private:
    FollowAlong(runtime::TextBoxControl& pane, std::span<const media::VerseTiming> verses, QObject* parent);
    void follow(audio::ListeningPlayer* player);
    void update();
    void mark(std::optional<std::size_t> verse);

    runtime::TextBoxControl& pane_;
    std::span<const media::VerseTiming> verses_;
    audio::ListeningPlayer* playing_ = nullptr;
    QTimer tick_;
    std::optional<std::size_t> marked_;
};

// The chapter windows' extension: follows the window just built in the
// timings of `chapters` that name its class.
void attachFollowAlong(runtime::WindowInstance& me, std::span<const media::ChapterTimings> chapters);

}  // namespace kestrava::screens

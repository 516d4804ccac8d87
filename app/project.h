#pragma once
// The project header that the entry point hands to the runtime.

#include <span>

#include "base/bytes.h"
#include "media/verse_timings.h"
#include "runtime/window_class.h"

namespace kestrava::app {

// The header with the window directory lying at the start of `programImage`
// and the verse timings that the chapter windows follow along with.
runtime::ProjectHeader projectHeader(kestrava::Bytes programImage,
                                     std::span<const media::ChapterTimings> followAlong = {});

}  // namespace kestrava::app

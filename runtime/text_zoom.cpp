// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/text_zoom.h"

#include <algorithm>
#include <array>

namespace kestrava::runtime {

namespace {
constexpr std::array kLevels = {50, 67, 75, 90, 100, 110, 125, 150, 175, 200, 250, 300, 400};
}

int zoomedBy(int percent, int steps) {
    if (steps == 0) return kNormalZoom;
    // The nearest level at or above the current one, then `steps` levels on.
    const auto at = std::lower_bound(kLevels.begin(), kLevels.end(), percent);
    int index = static_cast<int>(at - kLevels.begin());
    if (steps > 0 && (at == kLevels.end() || *at != percent)) --steps;  // from between two levels, the higher is one up
    index = std::clamp(index + steps, 0, static_cast<int>(kLevels.size()) - 1);
    return kLevels[static_cast<std::size_t>(index)];
}

}  // namespace kestrava::runtime

// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The known shape of the book's program image: what each window's stream and
// each sound object must measure once all the content is in place.

#include <array>
#include <cstdint>
#include <string_view>

namespace kestrava::content {

struct WindowLayout {
    std::string_view className;
    std::uint32_t streamSize;
    std::uint8_t highestControlId;
    std::uint32_t records;       // the window's own record included
    std::uint32_t deepestNesting;
    std::uint32_t classSize;     // the directory's class size value
};

// In window class table order. Form1's caption "Tessavorn" has 9 bytes.
inline constexpr auto kWindowLayouts = std::to_array<WindowLayout>({
    {"Form1", 227'267, 15, 16, 1, 0x790},
    {"frmOptions", 89'291, 11, 14, 2, 0x580},
    {"frmOptions1", 105'359, 11, 14, 2, 0x580},
    {"frmOptions2", 21'730, 11, 14, 2, 0x580},
    {"frmOptions3", 43'338, 11, 14, 2, 0x580},
    {"frmOptions4", 24'242, 11, 14, 2, 0x580},
    {"frmOptions5", 161'664, 11, 14, 2, 0x580},
    {"frmOptions6", 33'533, 11, 14, 2, 0x580},
    {"frmOptions7", 49'474, 11, 14, 2, 0x580},
    {"frmOptions8", 76'843, 11, 14, 2, 0x580},
    {"frmOptions9", 42'287, 11, 14, 2, 0x580},
    {"frmOptions10", 21'180, 11, 14, 2, 0x580},
    {"frmOptions11", 21'821, 11, 14, 2, 0x580},
    {"frmOptions12", 40'362, 14, 17, 4, 0x700},
    {"frmOptions13", 52'756, 12, 15, 3, 0x600},
});

struct SoundObjectLayout {
    std::string_view window;
    std::string_view control;
    std::uint32_t compoundFileSize;
    std::uint32_t fatSectors;  // F
    std::uint32_t nativeDataSize;  // N, the recording's RIFF file
    std::uint32_t dataSize;    // D, the compressed audio; also the playing time in ms
    std::string_view firstTime;
    std::string_view secondTime;
};

// Every listening control's, in class order and in a window in record order.
// content/recordings/make_recordings.py reads the data sizes D from here.
inline constexpr auto kSoundObjects = std::to_array<SoundObjectLayout>({
    {"frmOptions", "OLE1", 82'432, 2, 75'396, 75'328, "2005-07-15T01:18:52.65Z", "2005-08-01T19:41:45.35Z"},
    {"frmOptions1", "OLE1", 98'304, 2, 91'396, 91'328, "2005-07-15T02:54:56.31Z", "2005-08-01T19:41:45.68Z"},
    {"frmOptions2", "OLE1", 20'480, 1, 14'020, 13'952, "2005-07-15T03:05:08.18Z", "2005-08-01T19:41:45.84Z"},
    {"frmOptions3", "OLE1", 38'400, 1, 32'068, 32'000, "2005-07-15T03:07:23.85Z", "2005-08-01T19:41:46.01Z"},
    {"frmOptions4", "OLE1", 20'992, 1, 14'788, 14'720, "2005-07-15T03:09:57.31Z", "2005-08-01T19:41:46.17Z"},
    {"frmOptions5", "OLE1", 151'040, 3, 143'620, 143'552, "2005-07-15T03:16:27.55Z", "2005-08-01T19:41:46.50Z"},
    {"frmOptions6", "OLE1", 30'208, 1, 23'556, 23'488, "2005-07-15T03:24:06.46Z", "2005-08-01T19:41:46.72Z"},
    {"frmOptions7", "OLE1", 44'032, 1, 37'380, 37'312, "2005-07-15T04:33:33.82Z", "2005-08-01T19:41:46.88Z"},
    {"frmOptions8", "OLE1", 72'192, 2, 65'028, 64'960, "2005-07-15T04:36:51.94Z", "2005-08-01T19:41:47.05Z"},
    {"frmOptions9", "OLE1", 38'912, 1, 32'324, 32'256, "2005-07-15T04:39:55.83Z", "2005-08-01T19:41:47.21Z"},
    {"frmOptions10", "OLE1", 19'456, 1, 13'252, 13'184, "2005-07-15T04:41:22.17Z", "2005-08-01T19:41:47.32Z"},
    {"frmOptions11", "OLE1", 20'480, 1, 14'148, 14'080, "2005-07-15T04:43:07.74Z", "2005-08-01T19:41:47.60Z"},
    {"frmOptions12", "OLE2", 19'456, 1, 13'188, 13'120, "2005-07-15T04:44:57.53Z", "2005-08-01T19:41:47.82Z"},
    {"frmOptions12", "OLE1", 19'456, 1, 13'188, 13'120, "2005-07-15T04:44:57.53Z", "2005-08-01T19:41:47.82Z"},
    {"frmOptions13", "OLE1", 46'080, 1, 39'812, 39'744, "2005-07-15T04:46:34.86Z", "2005-08-01T19:41:47.98Z"},
});

// How often each run of nesting codes occurs over all fifteen streams.
struct NestingCodeTally {
    std::uint32_t firstChild = 0;          // 01
    std::uint32_t nextSibling = 0;         // a lone 03
    std::uint32_t closeThenSibling = 0;    // 02 03
    std::uint32_t closeThenEnd = 0;        // 02 04
    std::uint32_t threeClosesThenSibling = 0;  // 02 02 02 03
    std::uint32_t threeClosesThenEnd = 0;      // 02 02 02 04
    std::uint32_t other = 0;               // any other run
    friend bool operator==(const NestingCodeTally&, const NestingCodeTally&) = default;
};

inline constexpr NestingCodeTally kNestingCodeTally{102, 16, 82, 14, 1, 1, 0};

}  // namespace kestrava::content

// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The loudspeaker drawn in the presentation picture, one character per pixel,
// top row first:
//   .  white       (255, 255, 255)
//   G  grey        (128, 128, 128)  the sound lines and the magnet's shade
//   L  light grey  (192, 192, 192)  the cone's rim, the magnet's light side
//   K  black       (0, 0, 0)        outlines
//   D  dark yellow (191, 191, 0)    the cone's upper edge and lower half
//   Y  yellow      (255, 255, 0)    the cone's lit upper half

#include "media/loudspeaker_art.h"

namespace kestrava::media {

std::string_view loudspeakerArt() {
    return
        "...........KK...................\n"
        "...........DL........G..........\n"
        "...........DL.........G.........\n"
        "..........DYL..........G........\n"
        "..........DYL.....G.....G.......\n"
        ".........DYYL......G....G.......\n"
        ".........DYYL.......G....G......\n"
        "........DYYYL.......G....G......\n"
        ".......LDYYYL...G....G....G.....\n"
        ".......DYYYYL....G...G....G.....\n"
        ".KKKKKKDYYYYL....G....G...G.....\n"
        ".KLLLLKYLYYYL.....G...G....G....\n"
        ".KLLLLKYYYYYL.G...G...G....G....\n"
        ".KLLLLKYYYYYL..G..G...G....G....\n"
        ".KLLLLKYYYYYL..G..G...G....G....\n"
        ".KLLLLKYYYYYL..G..G...G....G....\n"
        ".KLLLLKDDDDDL..G..G...G....G....\n"
        ".KLGGGKDDDDDL..G..G...G....G....\n"
        ".KGGGGKDDDDDL..G..G...G....G....\n"
        ".KGGGGKDDDDDL.G...G...G....G....\n"
        ".KGGGGKKDDDDL.....G...G....G....\n"
        ".KKKKKKKDDDDL....G....G...G.....\n"
        ".......KKDDDL....G...G....G.....\n"
        "........KDDDL...G....G....G.....\n"
        "........KKDDL.......G....G......\n"
        ".........KDDL.......G....G......\n"
        ".........KKDL......G....G.......\n"
        "..........KDL.....G.....G.......\n"
        "..........KKL..........G........\n"
        "...........KL.........G.........\n"
        "...........KL........G..........\n"
        "...........KK...................\n";
}

}  // namespace kestrava::media

// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A stand-in for the audio module that needs a library the system does not
// have: loading it fails the way the real module's does without libavcodec.
extern "C" int kestrava_absent_codec_version();
extern "C" __attribute__((visibility("default"))) int kestrava_audio_open_playback();
extern "C" int kestrava_audio_open_playback() {
    return kestrava_absent_codec_version();
}

// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A library that the test's stand-in for the audio module needs and that is
// built where the loader does not look, like a codec library that is not installed.
extern "C" int kestrava_absent_codec_version();  // the library's one export
extern "C" int kestrava_absent_codec_version() { return 1; }

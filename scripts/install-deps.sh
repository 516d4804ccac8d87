#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kestrava developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian packages that building, testing and authoring need.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-multimedia-dev libqt6svg6 qt6-qpa-plugins
  libavcodec-dev libavutil-dev libswresample-dev
  # time-stretching that keeps the pitch, for slower and faster listening
  libsonic-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  fonts-hosny-amiri fonts-noto-core
  python3 python3-olefile
  libjpeg-turbo-progs libjpeg62-turbo-dev
  # the printing tests read the PDFs back
  poppler-utils
  dpkg-dev lintian desktop-file-utils appstream man-db
  # the playback tests play through a sound server of their own
  pulseaudio pulseaudio-utils
  # the stress run drives the program on an X server of its own with a window manager,
  # with a session bus and an accessibility bus as a screen reader's user has them
  xvfb openbox xdotool wmctrl dbus at-spi2-core
  # the Arabic catalogues: lupdate and lrelease, their CMake functions, Qt's own Arabic
  qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
  # the start on a Wayland compositor, checked on a headless Weston
  weston qt6-wayland
  # every file's licence, checked by reuse lint
  reuse
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kestrava developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package in the build directory given (default: build) and
# checks it: lists its contents, validates its desktop entry, metainfo and
# manual pages, runs lintian (an error or a warning fails), and runs the unpacked
# kestrava-inspect, which must verify the program image and carry the
# package's version; the audio module must lie where the program looks for
# it. Exit status 0 only when every check passes.
set -euo pipefail
build=${1:-build}

cmake --build "$build" -j "$(nproc)" --target package
deb=$(ls -t "$build"/kestrava_*.deb | head -n 1)
version=$(dpkg-deb --field "$deb" Version)

echo "== $deb"
dpkg-deb --info "$deb"
echo "== contents"
dpkg-deb --contents "$deb"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"

echo "== desktop-file-validate"
for entry in "$root"/usr/share/applications/*.desktop; do
  desktop-file-validate "$entry"
  echo "${entry#"$root"}: valid"
done

echo "== appstreamcli validate"
appstreamcli validate --no-net --explain "$root"/usr/share/metainfo/*.metainfo.xml

echo "== manual pages"
for page in "$root"/usr/share/man/man1/*.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  if [ -n "$warnings" ]; then
    echo "${page#"$root"}:"$'\n'"$warnings" >&2
    exit 1
  fi
  echo "${page#"$root"}: no warnings"
done

echo "== lintian"
lintian --fail-on error,warning --display-info --tag-display-limit 0 "$deb"
echo "lintian: no errors, no warnings"

echo "== the unpacked kestrava-inspect"
said=$("$root"/usr/bin/kestrava-inspect --version | head -n 1)
if [ "$said" != "kestrava-inspect $version" ]; then
  echo "kestrava-inspect --version says \"$said\", the package is $version" >&2
  exit 1
fi
"$root"/usr/bin/kestrava-inspect verify

echo "== the audio module"
# The program looks for it in a directory relative to its own, written into it.
relative=$(strings -n 6 "$root"/usr/bin/kestrava | grep -m 1 -E '^\.\./lib/.*kestrava$' || true)
if [ -z "$relative" ] || [ ! -f "$root/usr/bin/$relative/kestrava-audio.so" ]; then
  echo "the program looks for its audio module in \"$relative\", which does not hold kestrava-audio.so" >&2
  exit 1
fi
echo "usr/bin/$relative/kestrava-audio.so"
echo "package checked"

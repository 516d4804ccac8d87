#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kestrava developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what is needed, checks that every file states its copyright and
# licence, builds everything and runs the whole test suite, builds and checks
# the Debian package; then builds everything again with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer, runs the whole test suite
# over that build, and runs each fuzz target for a short fixed time. Warnings
# in our own code are errors in both builds (KESTRAVA_WERROR=OFF in the
# environment turns that off while a branch is being fixed). Exit status 0
# only when all pass.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/install-deps.sh

# Every file's copyright and licence, stated in the file or in .reuse/dep5
# (new files get theirs from scripts/licence-headers.py).
reuse lint

jobs=$(nproc)
build=${KESTRAVA_BUILD_DIR:-build}
werror=${KESTRAVA_WERROR:-ON}
# A compiler cache, where there is one, serves both builds again on the next run.
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRAVA_WERROR="$werror" "${launcher[@]}"
cmake --build "$build" -j "$jobs"

# No display in CI: Qt widgets run on the offscreen platform.
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j "$jobs"

# The Debian package: built, its contents listed, validated and linted.
bash scripts/check-package.sh "$build"

# The second build: clang with AddressSanitizer and UndefinedBehaviorSanitizer,
# no recovery, of the libraries, the program, the tests and the fuzz targets.
sanitized=${build}-sanitized
CC=clang CXX=clang++ cmake -S . -B "$sanitized" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKESTRAVA_SANITIZE=ON -DKESTRAVA_FUZZ=ON -DKESTRAVA_BENCHMARKS=OFF -DKESTRAVA_WERROR="$werror" "${launcher[@]}"
# Any report ends its process with a failure, in the tests and in what the
# build runs (the content compiler, the listing of the tests): out-of-bounds
# access, use after free, undefined behaviour, or memory still unreachable at
# exit (but for leaks inside the libraries the suppressions name).
export ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/scripts/sanitizer/leaks.supp:print_suppressions=0
cmake --build "$sanitized" -j "$jobs"
ctest --test-dir "$sanitized" --output-on-failure -j "$jobs"

# Fuzz targets: each runs a fixed time on a copy of its seeds (and with its
# dictionary, where it has one); a finding fails the run.
seconds=${KESTRAVA_FUZZ_SECONDS:-30}
for fuzzer in "$sanitized"/fuzz/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  name=${name#fuzz_}
  corpus=$(mktemp -d)
  seeds="$sanitized/fuzz/seeds_$name"
  [ -d "$seeds" ] && cp -r "$seeds"/. "$corpus"/
  dictionary=()
  [ -f "$sanitized/fuzz/$name.dict" ] && dictionary=(-dict="$sanitized/fuzz/$name.dict")
  echo "== fuzz_$name for ${seconds}s"
  "$fuzzer" "${dictionary[@]}" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$sanitized/fuzz/$name-" "$corpus" 2>&1 | tail -n 12
  rm -rf "$corpus"
done
echo "all tests passed"

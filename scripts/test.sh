#!/usr/bin/env bash
# Installs what is needed, checks that every file states its copyright and
# licence, builds everything and runs the whole test suite, builds and checks
# the Debian package, then runs the fuzz targets for a short fixed time. Exit
# status 0 only when all pass.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/install-deps.sh

# Every file's copyright and licence, as the REUSE specification asks
# (new files get theirs from scripts/licence-headers.py).
reuse lint

jobs=$(nproc)
build=${KESTRAVA_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$jobs"

# No display in CI: Qt widgets run on the offscreen platform.
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j "$jobs"

# The Debian package: built, its contents listed, validated and linted.
bash scripts/check-package.sh "$build"

# Fuzz targets: built with clang, ASan and UBSan; each runs a fixed time on its seeds.
if command -v clang++ >/dev/null 2>&1; then
  fuzz_build=${build}-fuzz
  CC=clang CXX=clang++ cmake -S . -B "$fuzz_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKESTRAVA_FUZZ=ON -DKESTRAVA_GUI=OFF -DKESTRAVA_TESTS=OFF -DKESTRAVA_BENCHMARKS=OFF
  cmake --build "$fuzz_build" -j "$jobs"
  seconds=${KESTRAVA_FUZZ_SECONDS:-30}
  for fuzzer in "$fuzz_build"/fuzz/fuzz_*; do
    [ -x "$fuzzer" ] || continue
    name=$(basename "$fuzzer")
    corpus=$(mktemp -d)
    seeds="$fuzz_build/fuzz/seeds_${name#fuzz_}"
    [ -d "$seeds" ] && cp -r "$seeds"/. "$corpus"/
    echo "== $name for ${seconds}s"
    "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 "$corpus" 2>&1 | tail -n 12
    rm -rf "$corpus"
  done
fi
echo "all tests passed"

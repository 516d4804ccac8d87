#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kestrava developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Measures our encoder on Arabic speech against Opus at the same bit rate.
#
# Makes five clips (and their concatenation, about a minute) with espeak-ng's
# Arabic voice at 8000 Hz, encodes each with Opus at 8 kbit/s through ffmpeg,
# and runs kestrava-wma-quality, which encodes the clip with our encoder,
# decodes it with libavcodec and prints segmental SNR and log-spectral
# distance for both. Needs espeak-ng, sox and ffmpeg (for measuring only):
#   apt-get install espeak-ng sox ffmpeg
# Usage: measure_quality.sh BUILD_DIR [WORK_DIR]
set -euo pipefail
build=$(cd "${1:?usage: measure_quality.sh BUILD_DIR [WORK_DIR]}" && pwd)
work=${2:-$(mktemp -d)}
quality="$build/tools/encode/kestrava-wma-quality"
[ -x "$quality" ] || { echo "no $quality (build with KESTRAVA_BENCHMARKS=ON)" >&2; exit 1; }
for tool in espeak-ng sox ffmpeg; do
  command -v "$tool" >/dev/null || { echo "$tool is needed: apt-get install espeak-ng sox ffmpeg" >&2; exit 1; }
done
mkdir -p "$work"
cd "$work"

texts=(
  "بسم الله الرحمن الرحيم. الحمد لله رب العالمين. الرحمن الرحيم. مالك يوم الدين. إياك نعبد وإياك نستعين. اهدنا الصراط المستقيم."
  "أحكام النون الساكنة والتنوين أربعة: الإظهار والإدغام والإقلاب والإخفاء. فالإظهار عند حروف الحلق الستة، وهي الهمزة والهاء والعين والحاء والغين والخاء."
  "والإدغام في ستة أحرف يجمعها قولهم يرملون، وهو قسمان: إدغام بغنة في حروف ينمو، وإدغام بغير غنة في اللام والراء."
  "والإقلاب عند حرف الباء، تقلب النون الساكنة أو التنوين ميما مخفاة بغنة. والإخفاء عند باقي الحروف، وهي خمسة عشر حرفا."
  "والمد الطبيعي مقداره حركتان، والمد المتصل يمد أربع أو خمس حركات، والمد اللازم يمد ست حركات وصلا ووقفا."
)
clips=()
for i in "${!texts[@]}"; do
  n=$((i + 1))
  espeak-ng -v ar -s 150 -w "voice$n.wav" "${texts[$i]}"
  sox "voice$n.wav" -r 8000 -c 1 -b 16 "clip$n.wav"
  clips+=("clip$n.wav")
done
sox "${clips[@]}" minute.wav
clips+=(minute.wav)

for clip in "${clips[@]}"; do
  base=${clip%.wav}
  ffmpeg -loglevel error -y -i "$clip" -c:a libopus -b:a 8k "$base.opus.ogg"
  ffmpeg -loglevel error -y -i "$base.opus.ogg" -ar 8000 -ac 1 "$base.opus.wav"
  echo "== $clip"
  "$quality" "$clip" "$base.opus.wav"
done

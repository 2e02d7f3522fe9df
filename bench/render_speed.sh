#!/usr/bin/env bash
# The time of one vorq-headless --render of a 640 x 480 picture beside KStars'
# `kstars --dump` of the same size (where KStars is installed), and the frames
# per second of a --frames time-lapse.
# Usage: bench/render_speed.sh VORQ_HEADLESS DATA_DIR
# Prints the measurements and TARGET lines; exits 1 when a render fails.
set -euo pipefail
. "$(dirname "$0")/helpers.sh"

headless=$(realpath "$1")
runs=10
frames=200
kstars_runs=3
kstars_timeout=30

start_work "$(realpath "$2")"
cd "$work"

picture=(--render sky.png --date 1997-01-05 --time 22:00 --view 150,10 --constellations)
if ! render_us=$(fastest_us $runs "$headless" "${picture[@]}"); then
  echo "render_speed: vorq-headless --render failed:" >&2
  cat run.err >&2
  exit 1
fi
render_ms=$(us_to_ms "$render_us" 2)
echo "vorq-headless --render 640x480 PNG (start-up, dialog, view keys, fade-in, one Page Up): $render_ms ms (fastest of $runs)"

kstars_us=""
if ! command -v kstars >/dev/null 2>&1; then
  echo "kstars --dump: KStars is not installed; the comparison is skipped"
elif kstars_us=$(kstars_dump_us $kstars_runs $kstars_timeout); then
  echo "kstars --dump 640x480 PNG: $(us_to_ms "$kstars_us" 2) ms (fastest of $kstars_runs)"
else
  echo "kstars --dump: did not write a picture within $kstars_timeout s; the comparison is skipped"
  kstars_us=""
fi
if [ -n "$kstars_us" ]; then
  ratio=$(awk -v k="$kstars_us" -v v="$render_us" 'BEGIN { printf "%.0f", k / v }')
  echo "TARGET render_vs_kstars_dump ${ratio}x >=60x $(verdict "$ratio" '>=' 60)"
else
  echo "TARGET render_vs_kstars_dump - >=60x unmeasured"
fi

gif=(--render night.gif --date 1997-01-05 --time 18:00 --view 150,10 --constellations --frames $frames --step 5)
if ! gif_us=$(fastest_us 3 "$headless" "${gif[@]}"); then
  echo "render_speed: vorq-headless --render of a GIF failed:" >&2
  cat run.err >&2
  exit 1
fi
fps=$(awk -v us="$gif_us" -v n=$frames 'BEGIN { printf "%.0f", n / (us / 1e6) }')
echo "vorq-headless --render of a $frames-frame GIF: $(us_to_ms "$gif_us" 2) ms (fastest of 3), $fps frames per second, $(stat -c %s night.gif) bytes"
# The time-lapse is made faster than it plays (20 frames a second).
echo "TARGET render_gif_frames_per_second ${fps}/s >=20/s $(verdict "$fps" '>=' 20)"

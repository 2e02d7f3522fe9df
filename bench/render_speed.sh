#!/usr/bin/env bash
# The time of one vorq-headless --render of a 640 x 480 picture beside KStars'
# `kstars --dump` of the same size (where KStars is installed), and the frames
# per second of a --frames time-lapse.
# Usage: bench/render_speed.sh VORQ_HEADLESS DATA_DIR
# Prints the measurements and TARGET lines; exits 1 when a render fails.
set -euo pipefail

headless=$(realpath "$1")
data_dir=$(realpath "$2")
runs=10
frames=200
kstars_runs=3
kstars_timeout=30

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for f in stell.dat stav.dat astav.dat ori.dat nom.dat cpgfx.dat; do
  [ -e "$data_dir/$f" ] && ln -s "$data_dir/$f" "$work/$f"
done
cd "$work"

# Read from the shell's own clock: a `date` process per reading would add its
# own start-up, about a millisecond, to every vorq run measured.
now_ns() {
  local t=${EPOCHREALTIME/[.,]/}
  echo $((10#$t * 1000))
}

# The fastest of count runs of the command, in milliseconds; fails with the command.
fastest_ms() {
  local count=$1 best="" start took
  shift
  for _ in $(seq "$count"); do
    start=$(now_ns)
    "$@" >run.out 2>run.err </dev/null || return 1
    took=$(( $(now_ns) - start ))
    if [ -z "$best" ] || [ "$took" -lt "$best" ]; then best=$took; fi
  done
  awk -v ns="$best" 'BEGIN { printf "%.2f", ns / 1e6 }'
}

picture=(--render sky.png --date 1997-01-05 --time 22:00 --view 150,10 --constellations)
if ! render_ms=$(fastest_ms $runs "$headless" "${picture[@]}"); then
  echo "render_speed: vorq-headless --render failed:" >&2
  cat run.err >&2
  exit 1
fi
echo "vorq-headless --render 640x480 PNG (start-up, dialog, view keys, fade-in, one Page Up): $render_ms ms (fastest of $runs)"

kstars_ms=""
if ! command -v kstars >/dev/null 2>&1; then
  echo "kstars --dump: KStars is not installed; the comparison is skipped"
else
  # Its folders must exist (in an empty home a first run stops at an error
  # dialog); one untimed run warms its caches. Without a display it draws off screen.
  mkdir -p home/.local/share/kstars/astrometry home/.config home/.cache runtime
  chmod 700 runtime
  display=()
  if [ -z "${DISPLAY:-}" ]; then display=(env QT_QPA_PLATFORM=offscreen); fi
  dump=(env HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" "${display[@]}" timeout $kstars_timeout
    kstars --dump "$work/kstars.png" --width 640 --height 480)
  if "${dump[@]}" >/dev/null 2>&1 </dev/null && kstars_ms=$(fastest_ms $kstars_runs "${dump[@]}") &&
      [ -s kstars.png ]; then
    echo "kstars --dump 640x480 PNG: $kstars_ms ms (fastest of $kstars_runs)"
  else
    echo "kstars --dump: did not write a picture within $kstars_timeout s; the comparison is skipped"
    kstars_ms=""
  fi
fi
if [ -n "$kstars_ms" ]; then
  ratio=$(awk -v k="$kstars_ms" -v v="$render_ms" 'BEGIN { printf "%.0f", k / v }')
  met=$(awk -v r="$ratio" 'BEGIN { print (r >= 60 ? "met" : "missed") }')
  echo "TARGET render_vs_kstars_dump ${ratio}x >=60x $met"
else
  echo "TARGET render_vs_kstars_dump - >=60x unmeasured"
fi

gif=(--render night.gif --date 1997-01-05 --time 18:00 --view 150,10 --constellations --frames $frames --step 5)
if ! gif_ms=$(fastest_ms 3 "$headless" "${gif[@]}"); then
  echo "render_speed: vorq-headless --render of a GIF failed:" >&2
  cat run.err >&2
  exit 1
fi
fps=$(awk -v ms="$gif_ms" -v n=$frames 'BEGIN { printf "%.0f", n / (ms / 1000) }')
echo "vorq-headless --render of a $frames-frame GIF: $gif_ms ms (fastest of 3), $fps frames per second, $(stat -c %s night.gif) bytes"
# The time-lapse is made faster than it plays (20 frames a second).
met=$(awk -v f="$fps" 'BEGIN { print (f >= 20 ? "met" : "missed") }')
echo "TARGET render_gif_frames_per_second ${fps}/s >=20/s $met"

#!/usr/bin/env bash
# Wall time of one vorq-headless session that starts, shows the default sky,
# writes one snapshot and quits, against `kstars --dump` writing a 640 x 480
# picture of its default sky. Each side runs several times and the fastest
# run counts, the one least disturbed by a busy machine.
# Usage: bench/snap_session.sh VORQ_HEADLESS DATA_DIR
# Prints the measurements and a TARGET line; exits 1 when the session fails.
set -euo pipefail

headless=$(realpath "$1")
data_dir=$(realpath "$2")
target_speedup=60
vorq_runs=30
kstars_runs=3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for f in stell.dat stav.dat astav.dat ori.dat nom.dat cpgfx.dat; do
  [ -e "$data_dir/$f" ] && ln -s "$data_dir/$f" "$work/$f"
done
printf 'date 1997 1 5\nwait 1000\ntap Space\nwait 2500\nsnap scene.png\ntap Q\n' >"$work/session.script"

# Microseconds since the epoch, without starting a process.
now_us() { local t=${EPOCHREALTIME/[.,]/}; echo "$t"; }

# The fastest of $1 runs of the command that follows, in microseconds.
fastest_us() {
  local runs=$1 best=0 start elapsed
  shift
  for _ in $(seq "$runs"); do
    start=$(now_us)
    "$@" >/dev/null 2>&1 || return 1
    elapsed=$(($(now_us) - start))
    if [ "$best" -eq 0 ] || [ "$elapsed" -lt "$best" ]; then best=$elapsed; fi
  done
  echo "$best"
}

cd "$work"
if ! vorq_us=$(fastest_us "$vorq_runs" "$headless" session.script) || [ ! -s scene.png ]; then
  echo "snap_session: the vorq-headless session failed" >&2
  exit 1
fi
echo "vorq-headless session with one snap: $(awk -v u="$vorq_us" 'BEGIN { printf "%.1f", u / 1000 }') ms" \
  "(fastest of $vorq_runs), snapshot $(stat -c %s scene.png) bytes"

if ! command -v kstars >/dev/null; then
  echo "snap_session: kstars is not installed, so the comparison with kstars --dump is skipped"
  echo "TARGET snap_session_vs_kstars_dump - >=${target_speedup}x unmeasured"
  exit 0
fi

# kstars keeps its settings and caches in the home folder: a private one,
# warmed by one run that is not timed. Without a display it draws off screen.
# Its folders must exist: a first run in an empty home stops at an error dialog.
export HOME="$work/kstars-home" XDG_RUNTIME_DIR="$work/kstars-runtime"
mkdir -p "$HOME/.local/share/kstars/astrometry" "$HOME/.config" "$HOME/.cache" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
[ -n "${DISPLAY:-}" ] || export QT_QPA_PLATFORM=offscreen
dump=(timeout 120 kstars --dump "$work/kstars.png" --width 640 --height 480)
if ! "${dump[@]}" >/dev/null 2>&1 || ! kstars_us=$(fastest_us "$kstars_runs" "${dump[@]}") ||
  [ ! -s "$work/kstars.png" ]; then
  echo "snap_session: kstars --dump failed, so the comparison is skipped"
  echo "TARGET snap_session_vs_kstars_dump - >=${target_speedup}x unmeasured"
  exit 0
fi
speedup=$(awk -v k="$kstars_us" -v v="$vorq_us" 'BEGIN { printf "%.1f", k / v }')
echo "kstars --dump 640 x 480: $(awk -v u="$kstars_us" 'BEGIN { printf "%.1f", u / 1000 }') ms" \
  "(fastest of $kstars_runs): vorq is ${speedup}x faster"
if awk -v s="$speedup" -v t="$target_speedup" 'BEGIN { exit !(s >= t) }'; then met=met; else met=missed; fi
echo "TARGET snap_session_vs_kstars_dump ${speedup}x >=${target_speedup}x $met"

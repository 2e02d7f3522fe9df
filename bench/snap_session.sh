#!/usr/bin/env bash
# Wall time of one vorq-headless session that starts, shows the default sky,
# writes one snapshot and quits, against `kstars --dump` writing a 640 x 480
# picture of its default sky. Each side runs several times and the fastest
# run counts, the one least disturbed by a busy machine.
# Usage: bench/snap_session.sh VORQ_HEADLESS DATA_DIR
# Prints the measurements and a TARGET line; exits 1 when the session fails.
set -euo pipefail
. "$(dirname "$0")/helpers.sh"

headless=$(realpath "$1")
target_speedup=60
vorq_runs=30
kstars_runs=3

start_work "$(realpath "$2")"
printf 'date 1997 1 5\nwait 1000\ntap Space\nwait 2500\nsnap scene.png\ntap Q\n' >"$work/session.script"

cd "$work"
if ! vorq_us=$(fastest_us "$vorq_runs" "$headless" session.script) || [ ! -s scene.png ]; then
  echo "snap_session: the vorq-headless session failed" >&2
  exit 1
fi
echo "vorq-headless session with one snap: $(us_to_ms "$vorq_us") ms" \
  "(fastest of $vorq_runs), snapshot $(stat -c %s scene.png) bytes"

if ! command -v kstars >/dev/null; then
  echo "snap_session: kstars is not installed, so the comparison with kstars --dump is skipped"
  echo "TARGET snap_session_vs_kstars_dump - >=${target_speedup}x unmeasured"
  exit 0
fi
if ! kstars_us=$(kstars_dump_us "$kstars_runs" 120); then
  echo "snap_session: kstars --dump failed, so the comparison is skipped"
  echo "TARGET snap_session_vs_kstars_dump - >=${target_speedup}x unmeasured"
  exit 0
fi
speedup=$(awk -v k="$kstars_us" -v v="$vorq_us" 'BEGIN { printf "%.1f", k / v }')
echo "kstars --dump 640 x 480: $(us_to_ms "$kstars_us") ms (fastest of $kstars_runs): vorq is ${speedup}x faster"
echo "TARGET snap_session_vs_kstars_dump ${speedup}x >=${target_speedup}x $(verdict "$speedup" '>=' $target_speedup)"

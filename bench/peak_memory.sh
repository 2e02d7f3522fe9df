#!/usr/bin/env bash
# Peak resident size of one vorq-headless session that starts, steps time 100
# times, pans 100 times and quits, measured with /usr/bin/time -v.
# Usage: bench/peak_memory.sh VORQ_HEADLESS DATA_DIR
# Then the same for a script of a million lines.
# Prints the measurements and a TARGET line for each; exits 1 when a session fails.
set -euo pipefail
. "$(dirname "$0")/helpers.sh"

headless=$(realpath "$1")
target_kib=$((8 * 1024))
steps=100

start_work "$(realpath "$2")"

# Each key is held for 1 ms, starting 1 ms after a 16 ms display refresh: the
# loop takes it once, and its release arrives before the next pass.
{
  echo "date 1997 1 5"
  echo "wait 1500"
  echo "tap Enter"
  echo "wait 2501"
  echo "state start.state"
  for _ in $(seq $steps); do printf 'down PgUp\nwait 1\nup PgUp\nwait 31\n'; done
  for _ in $(seq $steps); do printf 'down Right\nwait 1\nup Right\nwait 31\n'; done
  echo "state end.state"
  echo "tap Q"
} >"$work/session.script"

cd "$work"
if ! /usr/bin/time -v -o time.log "$headless" session.script >session.out 2>session.err; then
  echo "peak_memory: the session failed:" >&2
  cat session.err >&2
  exit 1
fi

peak_kib=$(sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' time.log)
azimuth=$(sed -n 's/^view_azimuth=//p' end.state)
expected_azimuth=$(( (2 + steps * 200) % 36000 ))
if [ "$azimuth" != "$expected_azimuth" ]; then
  echo "peak_memory: the session panned to $azimuth, not $expected_azimuth" >&2
  exit 1
fi

steps_taken=$(awk -F= '$1 == "julian_day" { jd[FILENAME] = $2 }
  END { printf "%.0f", (jd["end.state"] - jd["start.state"]) * 1440 / 5 }' start.state end.state)
if [ "$steps_taken" != "$steps" ]; then
  echo "peak_memory: the session stepped time $steps_taken times, not $steps" >&2
  exit 1
fi

peak_mib=$(awk -v k="$peak_kib" 'BEGIN { printf "%.2f", k / 1024 }')
echo "vorq-headless session ($steps time steps, $steps pans): peak resident size $peak_kib KiB"
echo "TARGET peak_resident_size ${peak_mib}MiB <8MiB $(verdict "$peak_kib" '<' "$target_kib")"

# The same for a script of a million lines: the twin reads it as it runs, so
# its length must not show in the peak. Each key is one the program ignores,
# so the session costs the reading of the script and little else.
long_lines=1000000
{
  echo "date 1997 1 5"
  echo "wait 1500"
  echo "tap Enter"
  echo "wait 2501"
  awk -v n=$(((long_lines - 5) / 4)) -v r=$(((long_lines - 5) % 4)) 'BEGIN {
    for (i = 0; i < n; i++) printf "down A\nwait 1\nup A\nwait 31\n"
    for (i = 0; i < r; i++) print "wait 1"
  }'
  echo "tap Q"
} >long.script
lines=$(wc -l <long.script)
if ! /usr/bin/time -v -o long_time.log "$headless" long.script >long.out 2>long.err; then
  echo "peak_memory: the long session failed:" >&2
  cat long.err >&2
  exit 1
fi
long_kib=$(sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' long_time.log)
long_mib=$(awk -v k="$long_kib" 'BEGIN { printf "%.2f", k / 1024 }')
echo "vorq-headless session of a $lines-line script: peak resident size $long_kib KiB"
echo "TARGET long_script_peak_resident_size ${long_mib}MiB <8MiB $(verdict "$long_kib" '<' "$target_kib")"

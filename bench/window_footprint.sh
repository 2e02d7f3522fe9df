#!/usr/bin/env bash
# The window process at rest: the time from its start to a mapped window that
# shows its first picture (median of several starts), its resident size 5 s after the map, and its CPU
# over 10 s of the title card and 10 s of the sky view with no input. Runs on
# the display in DISPLAY, or on a virtual X server of its own when none is set.
# Usage: bench/window_footprint.sh VORQ DATA_DIR TIME_TO_WINDOW
# Prints the measurements and one TARGET line each; exits 1 when a step fails.
set -euo pipefail
. "$(dirname "$0")/helpers.sh"

vorq=$(realpath "$1")
time_to_window=$(realpath "$3")
starts=9
target_map_ms=60
target_rss_kib=$((40 * 1024))
target_idle_percent=0.2
rest_seconds=10

start_work "$(realpath "$2")"
xvfb_pid=""
vorq_pid=""
cleanup() {
  [ -n "$vorq_pid" ] && kill "$vorq_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "window_footprint: $*" >&2; exit 1; }

if [ -z "${DISPLAY:-}" ]; then
  command -v Xvfb >/dev/null || fail "no display is set and Xvfb is not installed"
  exec 5<> <(:)
  Xvfb -displayfd 5 -screen 0 1920x1080x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  read -r -t 10 display_number <&5 || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  exec 5<&-
  export DISPLAY=":$display_number"
fi

# Starts the window; sets vorq_pid, map_ms and picture_ms.
start_window() {
  local line
  line=$(cd "$work" && "$time_to_window" "$vorq" 2>>"$work/vorq.err") ||
    fail "the window did not open: $(cat "$work/vorq.err")"
  read -r vorq_pid map_ms picture_ms <<<"$line"
}

stop_window() {
  kill "$vorq_pid" 2>/dev/null || true
  while kill -0 "$vorq_pid" 2>/dev/null; do sleep 0.05; done
  vorq_pid=""
}

# CPU milliseconds the process has used, from the scheduler's account of each
# of its threads (or from the clock ticks where the kernel keeps no such account).
cpu_ms() {
  if [ -r "/proc/$vorq_pid/sched" ]; then
    cat /proc/"$vorq_pid"/task/*/sched | awk '$1 == "se.sum_exec_runtime" { t += $3 } END { printf "%.3f", t }'
  else
    awk -v hz="$(getconf CLK_TCK)" '{ printf "%.3f", ($14 + $15) * 1000 / hz }' "/proc/$vorq_pid/stat"
  fi
}
wakeups() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$vorq_pid/status"; }

# Measures rest_seconds of rest; sets idle_percent and wakeups_per_second.
measure_rest() {
  local cpu0 cpu1 w0 w1
  cpu0=$(cpu_ms)
  w0=$(wakeups)
  sleep "$rest_seconds"
  cpu1=$(cpu_ms)
  w1=$(wakeups)
  idle_percent=$(awk -v a="$cpu0" -v b="$cpu1" -v s="$rest_seconds" 'BEGIN { printf "%.3f", (b - a) / (s * 10) }')
  wakeups_per_second=$(awk -v a="$w0" -v b="$w1" -v s="$rest_seconds" 'BEGIN { printf "%.1f", (b - a) / s }')
}

# The start: several starts, the medians of their times to the first map of a
# window and to the first picture in the window that stays.
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
maps=()
pictures=()
for _ in $(seq $starts); do
  start_window
  maps+=("$map_ms")
  pictures+=("$picture_ms")
  stop_window
done
median_map_ms=$(printf '%s\n' "${maps[@]}" | median)
median_picture_ms=$(printf '%s\n' "${pictures[@]}" | median)
echo "time to the first map of a window over $starts starts (ms): $(printf '%s\n' "${maps[@]}" | sort -n | tr '\n' ' ')"
echo "time to the first picture in the mapped window (ms): $(printf '%s\n' "${pictures[@]}" | sort -n | tr '\n' ' ')"

# One session at rest: the title card from 5 s after the map, then the sky view.
start_window
sleep 5
rss_kib=$(awk '/^VmRSS/ { print $2 }' "/proc/$vorq_pid/status")
threads=$(awk '/^Threads/ { print $2 }' "/proc/$vorq_pid/status")
echo "resident size 5 s after the map: $rss_kib KiB, $threads thread(s)"
measure_rest
card_percent=$idle_percent
echo "title card at rest for ${rest_seconds} s: ${card_percent}% of a core, $wakeups_per_second wake-ups a second"
command -v xdotool >/dev/null || fail "xdotool is not installed"
window=$(xdotool search --pid "$vorq_pid" | tail -n 1)
xdotool windowfocus "$window" 2>/dev/null || true
before_key=$(wakeups)
xdotool key space
sleep 4 # the one-second pause and the fade-out after the title card
# The fade-out alone sleeps 13 times between its steps.
[ $(($(wakeups) - before_key)) -ge 13 ] || fail "the title card did not close on Space"
measure_rest
sky_percent=$idle_percent
echo "sky view at rest for ${rest_seconds} s: ${sky_percent}% of a core, $wakeups_per_second wake-ups a second"
stop_window

rss_mib=$(awk -v k="$rss_kib" 'BEGIN { printf "%.1f", k / 1024 }')
echo "window: median time to the first map ${median_map_ms} ms"
echo "TARGET window_time_to_picture ${median_picture_ms}ms <${target_map_ms}ms $(verdict "$median_picture_ms" '<' $target_map_ms)"
echo "TARGET window_resident_size ${rss_mib}MiB <40MiB $(verdict "$rss_kib" '<' $target_rss_kib)"
echo "TARGET window_idle_cpu_title_card ${card_percent}% <${target_idle_percent}% $(verdict "$card_percent" '<' $target_idle_percent)"
echo "TARGET window_idle_cpu_sky ${sky_percent}% <${target_idle_percent}% $(verdict "$sky_percent" '<' $target_idle_percent)"

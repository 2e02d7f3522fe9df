# shellcheck shell=bash
# Shell pieces the benchmark scripts share; each script sources this file.

# A scratch folder in $work, removed when the script ends, holding links to
# the data files every start reads, from the folder $1 of a build (whose
# generated/data_files.sh names them); a script with more to clean up sets its own trap.
start_work() {
  local data_dir=$1 f
  # shellcheck source=/dev/null
  . "$data_dir/../generated/data_files.sh"
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  for f in $sky_data_files; do
    if [ -e "$data_dir/$f" ]; then ln -s "$data_dir/$f" "$work/$f"; fi
  done
}

# Microseconds since the epoch, from the shell's own clock: a `date` process
# per reading would add its own start-up, about a millisecond, to every run measured.
now_us() {
  local t=${EPOCHREALTIME/[.,]/}
  echo $((10#$t))
}

# The fastest of $1 runs of the command that follows, in microseconds; its
# output goes to run.out and run.err in the current folder. Fails with the command.
fastest_us() {
  local count=$1 best="" start took
  shift
  for _ in $(seq "$count"); do
    start=$(now_us)
    "$@" >run.out 2>run.err </dev/null || return 1
    took=$(($(now_us) - start))
    if [ -z "$best" ] || [ "$took" -lt "$best" ]; then best=$took; fi
  done
  echo "$best"
}

# Microseconds as milliseconds with $2 decimals (default 1).
us_to_ms() { awk -v us="$1" -v d="${2:-1}" 'BEGIN { printf "%.*f", d, us / 1000 }'; }

# "met" when "$1 $2 $3" holds ($2 one of < <= >= >), else "missed".
verdict() {
  awk -v a="$1" -v op="$2" -v b="$3" 'BEGIN {
    ok = op == "<" ? a < b : op == "<=" ? a <= b : op == ">=" ? a >= b : a > b
    print ok ? "met" : "missed"
  }'
}

# The fastest of $1 runs of `kstars --dump` writing a 640 x 480 picture of its
# default sky to $work/kstars.png, each given $2 seconds, in microseconds.
# Fails where kstars writes no picture (the caller checks that it is installed).
# KStars keeps its settings and caches in the home folder: a private one,
# warmed by one run that is not timed; its folders must exist, for a first run
# in an empty home stops at an error dialog. Without a display it draws off screen.
kstars_dump_us() {
  local runs=$1 seconds=$2 display=()
  mkdir -p "$work/kstars-home/.local/share/kstars/astrometry" "$work/kstars-home/.config" \
    "$work/kstars-home/.cache" "$work/kstars-runtime"
  chmod 700 "$work/kstars-runtime"
  if [ -z "${DISPLAY:-}" ]; then display=(QT_QPA_PLATFORM=offscreen); fi
  local dump=(env HOME="$work/kstars-home" XDG_RUNTIME_DIR="$work/kstars-runtime" "${display[@]}"
    timeout "$seconds" kstars --dump "$work/kstars.png" --width 640 --height 480)
  "${dump[@]}" >/dev/null 2>&1 </dev/null || return 1
  fastest_us "$runs" "${dump[@]}" && [ -s "$work/kstars.png" ]
}

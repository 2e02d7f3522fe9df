#!/usr/bin/env bash
# The real window under a virtual X server: it opens, takes keys, and Q ends
# it with the banner and the settings file. Without a display it refuses to start.
# Usage: window_session.sh VORQ DATA_DIR
set -euo pipefail
vorq=$1
data=$2

fail() { echo "FAIL: $*" >&2; exit 1; }
command -v Xvfb >/dev/null || fail "Xvfb is not installed"
command -v xdotool >/dev/null || fail "xdotool is not installed"

work=$(mktemp -d)
xvfb_pid=""
vorq_pid=""
cleanup() {
  [ -n "$vorq_pid" ] && kill "$vorq_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cp "$data"/*.dat "$work"/

# Without a display: one line on standard error, status 1.
set +e
(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$vorq" >"$work/nodisplay.out" 2>"$work/nodisplay.err")
status=$?
set -e
[ "$status" -eq 1 ] || fail "without a display the status was $status, wanted 1"
[ "$(wc -l <"$work/nodisplay.err")" -eq 1 ] || fail "without a display stderr was: $(cat "$work/nodisplay.err")"
[ ! -e "$work/vorq.ini" ] || fail "without a display vorq.ini was written"

# A free display number: Xvfb picks one and writes it to the descriptor we give.
exec 5<> <(:)
Xvfb -displayfd 5 -screen 0 1400x1100x24 -nolisten tcp -ardelay 250 -arinterval 33 >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 10 display_number <&5 || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$display_number"

(cd "$work" && exec "$vorq" >"$work/vorq.out" 2>"$work/vorq.err") &
vorq_pid=$!
window=$(timeout 10 xdotool search --sync --name '^vorq$' | head -n 1) || fail "no window titled vorq appeared"
xdotool windowfocus --sync "$window"
sleep 2                   # the fade-in before the title card waits for its key
xdotool key space         # ends the title card
sleep 3                   # the one-second pause and the fade-out after it
xdotool keydown Right; sleep 0.4; xdotool keyup Right
sleep 0.3

# Q ends the program from the key loop; on a loaded machine an earlier key may
# have been taken by the title card, so Q is sent again until the program ends.
for _ in 1 2 3 4 5 6; do
  xdotool key q
  for _ in $(seq 30); do
    kill -0 "$vorq_pid" 2>/dev/null || break 2
    sleep 0.1
  done
done
if kill -0 "$vorq_pid" 2>/dev/null; then fail "vorq did not end on Q"; fi
wait "$vorq_pid" && status=0 || status=$?
vorq_pid=""
[ "$status" -eq 0 ] || fail "vorq ended with status $status: $(cat "$work/vorq.err")"
grep -q '^ VER:1.0 1997' "$work/vorq.out" || fail "no banner in: $(cat "$work/vorq.out")"
[ "$(stat -c %s "$work/vorq.ini")" -eq 10 ] || fail "vorq.ini was not written"
echo "1 passed, 0 failed"

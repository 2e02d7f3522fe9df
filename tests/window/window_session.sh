#!/usr/bin/env bash
# The real window under a virtual X server and a window manager, on displays
# of several sizes: it opens at the largest whole scale that fits the usable
# area; F11 and Alt+Enter toggle fullscreen both ways without reaching the
# program; it sleeps while nothing happens; the keys act as before; Q ends it
# with the banner and the settings file; a click on a star opens its INFO
# panel and a drag pans. Without a display it refuses to start.
# Usage: window_session.sh VORQ DATA_DIR WINDOW_SHOT
set -euo pipefail
vorq=$(realpath "$1")
data=$2
window_shot=$(realpath "$3")
title='vorq — planetario'

fail() { echo "FAIL${case_name:+ ($case_name)}: $*" >&2; exit 1; }
for tool in Xvfb xdotool jwm xprop; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done

work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
vorq_pid=""
stop_desktop() {
  for pid in "$vorq_pid" "$wm_pid" "$xvfb_pid"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  vorq_pid="" wm_pid="" xvfb_pid=""
}
cleanup() {
  stop_desktop || true
  [ -n "${KEEP_WORK:-}" ] && echo "kept $work" >&2 || rm -rf "$work"
}
trap cleanup EXIT

# Without a display: one line on standard error, status 1.
mkdir "$work/nodisplay"
cp "$data"/*.dat "$work/nodisplay"/
set +e
(cd "$work/nodisplay" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$vorq" >out 2>err)
status=$?
set -e
[ "$status" -eq 1 ] || fail "without a display the status was $status, wanted 1"
[ "$(wc -l <"$work/nodisplay/err")" -eq 1 ] || fail "without a display stderr was: $(cat "$work/nodisplay/err")"
[ ! -e "$work/nodisplay/vorq.ini" ] || fail "without a display vorq.ini was written"

# A virtual display of SIZE with a window manager whose frames have 4-pixel
# borders and a 24-pixel title bar, and whose panel takes PANEL pixels at the
# bottom (0: no panel). Xvfb picks a free display number and
# writes it to the descriptor we give.
start_desktop() {
  local size=$1 panel=$2
  exec 5<> <(:)
  Xvfb -displayfd 5 -screen 0 "${size}x24" -nolisten tcp -ardelay 250 -arinterval 33 >"$dir/xvfb.log" 2>&1 &
  xvfb_pid=$!
  read -r -t 10 display_number <&5 || fail "Xvfb did not start: $(cat "$dir/xvfb.log")"
  exec 5<&-
  export DISPLAY=":$display_number"
  {
    echo '<?xml version="1.0"?><JWM><WindowStyle><Width>4</Width><Height>24</Height></WindowStyle>'
    [ "$panel" -gt 0 ] && echo "<Tray x=\"0\" y=\"-1\" height=\"$panel\" autohide=\"off\"><Spacer/></Tray>"
    echo '</JWM>'
  } >"$dir/jwmrc"
  jwm -f "$dir/jwmrc" >"$dir/jwm.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return
    sleep 0.1
  done
  fail "the window manager did not start: $(cat "$dir/jwm.log")"
}

start_vorq() {
  cp "$data"/*.dat "$dir"/
  (cd "$dir" && exec "$vorq" >"$dir/vorq.out" 2>"$dir/vorq.err") &
  vorq_pid=$!
  window=$(timeout 10 xdotool search --sync --onlyvisible --class '^vorq$' | head -n 1) ||
    fail "no vorq window appeared"
  [ "$(xdotool getwindowname "$window")" = "$title" ] || fail "the title is '$(xdotool getwindowname "$window")'"
  xdotool windowfocus --sync "$window"
}

# Reads the window's picture into $dir/NAME.ppm; prints "WIDTHxHEIGHT scale N".
shot() { "$window_shot" "$window" "$dir/$1.ppm" || fail "the picture of $1 is wrong"; }

# Waits until the window shows WANTED ("WIDTHxHEIGHT scale N") and its picture
# holds still for HOLD seconds (0.3 unless given); the picture is $dir/NAME.ppm.
settle() {
  local name=$1 wanted=$2 hold=${3:-0.3} got=""
  for _ in $(seq 40); do
    got=$(shot "$name.a" 2>/dev/null) || got=""
    sleep "$hold"
    if [ "$got" = "$wanted" ] && [ "$(shot "$name" 2>/dev/null)" = "$got" ] &&
      cmp -s "$dir/$name.a.ppm" "$dir/$name.ppm"; then
      return
    fi
  done
  shot "$name" >/dev/null
  fail "$name: the window did not settle at $wanted (last seen: ${got:-unreadable})"
}

# A key of the program, held for a tenth of a second: the program keeps no
# queue of keys, so a press and release that reach it together on a loaded
# machine would go unseen.
press() {
  xdotool keydown "$1"
  sleep 0.1
  xdotool keyup "$1"
}

same() { cmp -s "$dir/$1.ppm" "$dir/$2.ppm" || fail "$3"; }
differ() { ! cmp -s "$dir/$1.ppm" "$dir/$2.ppm" || fail "$3"; }

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$vorq_pid/stat"; }
# Fails when the window uses more than 1 % of a core over three seconds of rest.
expect_rest() {
  local before after
  before=$(cpu_ticks)
  sleep 3
  after=$(cpu_ticks)
  [ $((after - before)) -le $((3 * $(getconf CLK_TCK) / 100)) ] ||
    fail "$1: $((after - before)) clock ticks of CPU in three idle seconds"
}

quit_vorq() {
  # On a loaded machine an earlier key may have been lost, so Q is sent again until the program ends.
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
  [ "$status" -eq 0 ] || fail "vorq ended with status $status: $(cat "$dir/vorq.err")"
  grep -q '^ VER:1.0 1997' "$dir/vorq.out" || fail "no banner in: $(cat "$dir/vorq.out")"
  [ "$(stat -c %s "$dir/vorq.ini")" -eq 10 ] || fail "vorq.ini was not written"
}

# One display: its size, the panel's height, the window wanted at the start and
# in fullscreen; "opening" stops after the start, "keys" goes on to the window's own keys and the
# program's, and "rest" measures the idle CPU too.
run_case() {
  case_name=$1
  local size=$2 panel=$3 opening=$4 fullscreen=$5 session=$6
  dir="$work/$case_name"
  mkdir "$dir"
  start_desktop "$size" "$panel"
  start_vorq
  settle card "$opening"
  [ "$session" = opening ] || window_keys_and_program_keys "$fullscreen" "$opening" "$session"
  quit_vorq
  stop_desktop
  case_name=""
}

window_keys_and_program_keys() {
  local fullscreen=$1 opening=$2 session=$3
  # The title card waits for any key: the window's own keys must leave it there.
  [ "$session" = rest ] && expect_rest "the title card"
  xdotool key F11
  settle card_f11 "$fullscreen"
  same card card_f11 "F11 changed the title card"
  xdotool key F11
  settle card_back "$opening"
  same card card_back "the second F11 changed the title card"
  xdotool key alt+Return
  settle card_alt_enter "$fullscreen"
  same card card_alt_enter "Alt+Enter changed the title card"
  xdotool key alt+Return
  settle card_alt_enter_back "$opening"
  same card card_alt_enter_back "the second Alt+Enter changed the title card"

  # On the sky, Alt+Enter leaves the constellations faded out; Enter and the arrows still act.
  # The sky holds still for the second before its fade-out: only a longer rest is the end.
  press space
  settle sky "$opening" 1.5
  differ card sky "the title card did not close on Space"
  [ "$session" = rest ] && expect_rest "the sky"
  xdotool key alt+Return
  settle sky_full "$fullscreen"
  same sky sky_full "Alt+Enter changed the sky"
  xdotool key alt+Return
  settle sky_back "$opening"
  same sky sky_back "the second Alt+Enter changed the sky"
  press Return
  settle figures "$opening"
  differ sky figures "Enter did not fade the constellations in after Alt+Enter"
  press Return
  settle no_figures "$opening"
  same sky no_figures "the second Enter did not fade the constellations out"
  press Right
  settle panned "$opening"
  differ sky panned "Right did not turn the view"
  [ "$session" = keys ] && mouse_click_and_drag "$opening"
  return 0
}

# The screen pixel nearest the centre's box (80 pixels a side) that is
# brightest in NAME's picture: "X Y".
brightest_near_centre() {
  od -An -v -tu1 -w3 -j 15 "$dir/$1.ppm" | awk '
    { i = NR - 1; x = i % 640; y = int(i / 640); v = $1 + $2 + $3 }
    x >= 280 && x < 360 && y >= 200 && y < 280 && v > best { best = v; bx = x; by = y }
    END { print bx, by }'
}

# Whether row Y, x 180 to 459, is the same in two pictures: the INFO panel of
# an object covers it, the sky shows through the one line said of empty sky.
same_row() {
  cmp -s <(dd if="$dir/$1.ppm" bs=3 skip=$((5 + $3 * 640 + 180)) count=280 2>/dev/null) \
    <(dd if="$dir/$2.ppm" bs=3 skip=$((5 + $3 * 640 + 180)) count=280 2>/dev/null)
}

# A screen pixel's middle in the window's pixels.
window_point() { echo $(($1 * scale + scale / 2)) $(($2 * scale + scale / 2)); }

# The search turns the view to the Pole Star, always up here; a left click on
# the brightest star near the centre opens its panel, which keeps the arrow
# keys and closes on Esc; a drag of the mouse pans and opens nothing.
mouse_click_and_drag() {
  local opening=$1 scale=${1##* }
  press c
  for k in p o l a r i s; do press "$k"; done
  press Return
  settle search_panel "$opening"
  press Escape
  settle aimed "$opening"
  differ search_panel aimed "Esc did not close the panel of the search"
  read -r x y < <(brightest_near_centre aimed)
  # shellcheck disable=SC2046
  xdotool mousemove --window "$window" $(window_point "$x" "$y") click 1
  settle clicked "$opening"
  ! same_row aimed clicked 240 || fail "a click on the star at $x,$y opened no INFO panel"
  press Right
  settle clicked_right "$opening"
  same clicked clicked_right "Right moved the view under the INFO panel"
  press Escape
  settle closed "$opening"
  same aimed closed "Esc did not close the INFO panel back to the sky"
  # shellcheck disable=SC2046
  xdotool mousemove --window "$window" $(window_point 320 400) mousedown 1
  # shellcheck disable=SC2046
  xdotool mousemove --window "$window" $(window_point 420 400)
  sleep 0.5
  xdotool mouseup 1
  settle dragged "$opening"
  differ closed dragged "a drag did not pan"
  press Right
  settle dragged_right "$opening"
  differ dragged dragged_right "after a drag the arrow keys no longer turn the view"
}

# A 2x window is 1280 pixels wide: with its frame it does not fit a display
# 1280 pixels wide, and does fit one of 1300.
run_case "1280x1024" 1280x1024 0 "640x480 scale 1" "1280x1024 scale 2" rest
run_case "3840x2160" 3840x2160 0 "2560x1920 scale 4" "3840x2160 scale 4" keys
run_case "1300x1024" 1300x1024 0 "1280x960 scale 2" - opening
run_case "1300x1024 with a 64-pixel panel" 1300x1024 64 "640x480 scale 1" - opening
echo "4 passed, 0 failed"

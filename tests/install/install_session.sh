#!/usr/bin/env bash
# The installed program: the file list, the desktop entry, the manual page, and
# the launcher's per-user folder, links and exit status.
# Usage: install_session.sh BUILD_DIR
set -euo pipefail
build=$1
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

fail() { echo "FAIL: $*" >&2; exit 1; }
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
prefix="$root/usr"

cmake --install "$build" --prefix "$prefix" >/dev/null

# shellcheck source=/dev/null
. "$build/generated/data_files.sh"
data_paths=
for f in $sky_data_files $optional_data_files; do data_paths="$data_paths share/vorq/$f"; done
for f in bin/vorq libexec/vorq/vorq libexec/vorq/vorq-headless $data_paths share/applications/vorq.desktop \
         share/icons/hicolor/48x48/apps/vorq.png share/man/man6/vorq.6.gz \
         share/doc/vorq/copyright share/doc/vorq/changelog.Debian.gz share/doc/vorq/README.md.gz \
         share/metainfo/invalid.vorq.vorq.metainfo.xml; do
  [ -e "$prefix/$f" ] || fail "$f was not installed"
done
zcmp -s "$prefix/share/doc/vorq/README.md.gz" "$source_dir/README.md" || fail "the installed README is not the repository's"

[ -x "$prefix/bin/vorq" ] || fail "the launcher is not executable"

# The desktop entry validates without a hint (one main category, say) and
# speaks Italian as well.
desktop="$prefix/share/applications/vorq.desktop"
hints=$(desktop-file-validate "$desktop" 2>&1) || fail "the desktop entry does not validate: $hints"
[ -z "$hints" ] || fail "desktop-file-validate: $hints"
main_group=$(awk '/^\[/ { main = $0 == "[Desktop Entry]" } main' "$desktop")
for key in 'Name[it]' 'Comment[it]' 'Keywords[it]'; do
  awk -F= -v key="$key" '$1 == key { found = 1 } END { exit !found }' <<<"$main_group" ||
    fail "the desktop entry has no $key"
done
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/man6/vorq.6.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the manual page has warnings: $warnings"
manual=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$prefix/share/man/man6/vorq.6.gz" 2>/dev/null)
grep -q 'IMPOSTAZIONI' <<<"$manual" || fail "the manual page lacks the settings dialog"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES "EXIT STATUS" BUGS "SEE ALSO"; do
  grep -qx "$section" <<<"$manual" || fail "the manual page has no $section section"
done
# Each file of FILES is an entry of its own, its name standing at the left.
for f in stell.dat nom.dat ori.dat cpgfx.dat nomi.dat cities.dat vorq.ini; do
  grep -Eq "^ {7}$f( |\$)" <<<"$manual" || fail "the manual page's FILES has no entry of its own for $f"
done

# A session through the launcher, from another folder, with a fresh home.
home="$root/home"
mkdir -p "$home" "$root/elsewhere"
cat >"$root/elsewhere/session.txt" <<'SCRIPT'
date 1997 1 5
wait 1000
tap Space
wait 2500
state state.txt
tap Q
SCRIPT
out=$(cd "$root/elsewhere" && env -u XDG_DATA_HOME HOME="$home" "$prefix/bin/vorq" --headless session.txt)
user_dir="$home/.local/share/vorq"
[ -f "$user_dir/vorq.ini" ] || fail "vorq.ini is not in the user's folder"
[ -f "$user_dir/state.txt" ] || fail "the script's report is not in the user's folder"
echo "$out" | grep -q '^ VER:1.0 1997' || fail "no banner: $out"
[ "$(readlink "$user_dir/stell.dat")" = "$prefix/share/vorq/stell.dat" ] || fail "stell.dat is not linked"

# --planets after --headless reaches the twin, the script still found from here.
rm -f "$user_dir/state.txt"
(cd "$root/elsewhere" && env -u XDG_DATA_HOME HOME="$home" "$prefix/bin/vorq" --headless --planets session.txt >/dev/null) ||
  fail "vorq --headless --planets failed"
[ -f "$user_dir/state.txt" ] || fail "vorq --headless --planets left no report"
# A script's name is taken as written, even one that holds the words of an option.
for name in "x --render.sc" "a --render=b.sc" "plain.sc"; do
  rm -f "$user_dir/state.txt"
  cp "$root/elsewhere/session.txt" "$root/elsewhere/$name"
  (cd "$root/elsewhere" && env -u XDG_DATA_HOME HOME="$home" "$prefix/bin/vorq" --headless "$name" >/dev/null 2>&1) ||
    fail "the script '$name' was not run through the launcher"
  [ -f "$user_dir/state.txt" ] || fail "the script '$name' left no report"
done
grep -q 'Exec=vorq --planets' "$prefix/share/applications/vorq.desktop" || fail "the desktop entry has no --planets action"

# XDG_DATA_HOME is honoured; a stale link is replaced.
xdg="$root/xdg"
mkdir -p "$xdg/vorq"
ln -s /nonexistent/stell.dat "$xdg/vorq/stell.dat"
(cd "$root/elsewhere" && XDG_DATA_HOME="$xdg" HOME="$home" "$prefix/bin/vorq" --headless session.txt >/dev/null)
[ "$(readlink "$xdg/vorq/stell.dat")" = "$prefix/share/vorq/stell.dat" ] || fail "the stale link was kept"

# A picture named from the caller's folder is written there, and the saved place stays.
ini_before=$(od -An -tx1 "$user_dir/vorq.ini")
(cd "$root/elsewhere" && env -u XDG_DATA_HOME HOME="$home" "$prefix/bin/vorq" --headless --render sky.png --place 33.9S,151.2E) ||
  fail "--render through the launcher failed"
(cd "$root/elsewhere" && env -u XDG_DATA_HOME HOME="$home" "$prefix/bin/vorq" --headless --render=night.gif --frames=2) ||
  fail "--render= through the launcher failed"
[ -s "$root/elsewhere/sky.png" ] && [ -s "$root/elsewhere/night.gif" ] || fail "the pictures are not in the caller's folder"
[ "$(od -An -tx1 "$user_dir/vorq.ini")" = "$ini_before" ] || fail "--render changed the saved settings"

# The program's exit status passes through: a script error is 2.
printf 'fly away\n' >"$root/elsewhere/bad.txt"
set +e
(cd "$root/elsewhere" && HOME="$home" "$prefix/bin/vorq" --headless bad.txt >/dev/null 2>&1)
status=$?
set -e
[ "$status" -eq 2 ] || fail "a script error gave status $status through the launcher"

# The user's folder is the user's: each case starts the launcher twice, from
# another folder, and the second start must fare as the first.
# run_launcher DIR NAME=VALUE...: a session from DIR with only that environment
# (and PATH); sets status, and message to its standard error.
run_launcher() {
  local dir=$1
  shift
  set +e
  message=$(cd "$dir" && env -i PATH="$PATH" "$@" "$prefix/bin/vorq" --headless "$root/elsewhere/session.txt" 2>&1 >/dev/null)
  status=$?
  set -e
}
expect() { [ "$2" = "$3" ] || fail "$1: wanted '$2', got '$3'"; }

# A regular data file the user put there is used as it is, never replaced.
own="$root/own/vorq"
mkdir -p "$own"
cp "$prefix/share/vorq/stell.dat" "$own/stell.dat"
before=$(stat -c '%F %i %s' "$own/stell.dat")
for start in 1 2; do
  run_launcher "$root/elsewhere" XDG_DATA_HOME="$root/own" HOME="$home"
  expect "a user's own stell.dat, start $start: status" 0 "$status"
  expect "a user's own stell.dat, start $start: the file" "$before" "$(stat -c '%F %i %s' "$own/stell.dat")"
done
expect "a user's own stell.dat: the other files" "$prefix/share/vorq/ori.dat" "$(readlink "$own/ori.dat")"

# A folder where a data file belongs is an error naming it; nothing goes inside
# it, and the user's file beside it stays (the reported case).
blocked="$root/blocked/vorq"
mkdir -p "$blocked/ori.dat"
echo mine >"$blocked/stell.dat"
for start in 1 2; do
  run_launcher "$root/elsewhere" XDG_DATA_HOME="$root/blocked" HOME="$home"
  expect "a folder ori.dat, start $start: status" 1 "$status"
  expect "a folder ori.dat, start $start: message" "vorq: $blocked/ori.dat is a folder, where vorq keeps its data file ori.dat" "$message"
  expect "a folder ori.dat, start $start: inside it" "" "$(ls -A "$blocked/ori.dat")"
  expect "a folder ori.dat, start $start: the user's stell.dat" mine "$(cat "$blocked/stell.dat")"
done

# HOME counts only when absolute: a relative one (or one that looks like an
# option) is an error, and no folder appears where vorq was started.
mkdir -p "$root/started-here"
for value in home/rel -x; do
  for start in 1 2; do
    run_launcher "$root/started-here" HOME="$value"
    expect "HOME=$value, start $start: status" 1 "$status"
    expect "HOME=$value, start $start: message" "vorq: HOME is not an absolute path ('$value'), so there is no folder for vorq.ini" "$message"
    expect "HOME=$value, start $start: folders made" "" "$(ls -A "$root/started-here")"
  done
done
# A relative XDG_DATA_HOME is ignored in favour of HOME's folder.
for start in 1 2; do
  run_launcher "$root/started-here" XDG_DATA_HOME=-x HOME="$root/xdg-home"
  expect "XDG_DATA_HOME=-x, start $start: status" 0 "$status"
  expect "XDG_DATA_HOME=-x, start $start: folders made" "" "$(ls -A "$root/started-here")"
  [ -f "$root/xdg-home/.local/share/vorq/vorq.ini" ] || fail "XDG_DATA_HOME=-x, start $start: no vorq.ini in HOME's folder"
done

# The window's last --city is kept for later starts and passed on; an unknown
# one (the program's status 2) is not kept; --city "" forgets it. A stand-in
# for the window program records what it is given.
stub="$root/stub"
cp -a "$prefix" "$stub"
cat >"$stub/libexec/vorq/vorq" <<'STUB'
#!/bin/sh
printf '%s|' "$@" >"$STUB_ARGS"
exit "${STUB_STATUS:-0}"
STUB
stub_home="$root/stub-home"
window_start() {  # STATUS ARG...: the launcher's status, then the arguments the window got
  local want=$1
  shift
  set +e
  (cd "$root/elsewhere" && env -u XDG_DATA_HOME HOME="$stub_home" STUB_ARGS="$root/stub-args" STUB_STATUS="$want" \
    "$stub/bin/vorq" "$@")
  printf '%s ' "$?"
  set -e
  cat "$root/stub-args"
}
expect "--city Roma" "0 --city|Roma|" "$(window_start 0 --city Roma)"
expect "kept city" "Roma" "$(cat "$stub_home/.local/share/vorq/city")"
expect "--now with the kept city" "0 --city|Roma|--now|" "$(window_start 0 --now)"
expect "--citta=Parigi --planets" "0 --city|Parigi|--planets|" "$(window_start 0 --citta=Parigi --planets)"
expect "unknown city" "2 --city|Pariss|" "$(window_start 2 --city Pariss)"
expect "kept after an unknown city" "Parigi" "$(cat "$stub_home/.local/share/vorq/city")"
expect "--city '' forgets" "0 |" "$(window_start 0 --city '')"
[ ! -e "$stub_home/.local/share/vorq/city" ] || fail "--city '' left the kept city"
expect "no city kept" "0 |" "$(window_start 0)"
[ "$(readlink "$stub_home/.local/share/vorq/cities.dat")" = "$stub/share/vorq/cities.dat" ] || fail "cities.dat is not linked"
grep -q 'Exec=vorq --now' "$prefix/share/applications/vorq.desktop" || fail "the desktop entry has no --now action"

# A kept city the program refuses (unknown, random bytes, a line too long)
# is told once as the kept one, and the window starts without it.
kept="$stub_home/.local/share/vorq/city"
for value in Atlantide "$(printf 'x\033]0;PWNED\007')" "$(head -c 1048576 /dev/zero | tr '\0' a)"; do
  printf '%s\n' "$value" >"$kept"
  set +e
  told=$(cd "$root/elsewhere" && env -u XDG_DATA_HOME HOME="$stub_home" STUB_ARGS="$root/stub-args" "$stub/bin/vorq" --now 2>&1 >/dev/null)
  status=$?
  set -e
  expect "a kept ${value:0:20}: status" 0 "$status"
  expect "a kept ${value:0:20}: the window's arguments" "--now|" "$(cat "$root/stub-args")"
  case "$told" in
    "vorq: the city kept in $kept, '"*"', is not known: vorq starts without it; vorq --city \"\" forgets it") ;;
    *) fail "a kept ${value:0:20}: said '${told:0:300}'" ;;
  esac
  [ "${#told}" -lt 300 ] || fail "a kept ${value:0:20}: a message of ${#told} bytes"
  case "$told" in *$'\033'*) fail "a kept city: an escape reached the terminal" ;; esac
done

# The kept city goes into a fresh file: a link in its place is replaced, and
# the file it pointed to stays as it was.
echo "the user's own" >"$root/elsewhere/other.txt"
ln -sfn "$root/elsewhere/other.txt" "$kept"
window_start 0 --city Milano >/dev/null
expect "the link's target" "the user's own" "$(cat "$root/elsewhere/other.txt")"
[ -f "$kept" ] && [ ! -L "$kept" ] || fail "the kept city is still a link"
expect "the kept city after a link" Milano "$(cat "$kept")"

# Options of the twin keep their values as given: only the script is named
# from the caller's folder.
rm -f "$user_dir/state.txt"
(cd "$root/elsewhere" && env -u XDG_DATA_HOME HOME="$home" "$prefix/bin/vorq" --headless --city Roma session.txt >/dev/null) ||
  fail "vorq --headless --city Roma SCRIPT failed"
grep -q '^latitude=4189$' "$user_dir/state.txt" || fail "--city Roma SCRIPT did not start in Rome"

# A read-only folder of the user's whose links are right starts as any other:
# the links are left alone (as nobody, since root may write anywhere).
if [ "$(id -u)" -ne 0 ]; then
  echo "read-only folder: skipped (it runs as nobody, which needs root)"
elif ! command -v setpriv >/dev/null; then
  echo "read-only folder: skipped (no setpriv)"
else
  ro=$(mktemp -d)
  chmod 755 "$ro"
  cp -a "$stub" "$ro/usr"
  mkdir -p "$ro/home" "$ro/here"
  chown -R nobody "$ro/home" "$ro/here"
  as_nobody() {
    (cd "$ro/here" && setpriv --reuid=nobody --regid=nogroup --clear-groups env -u XDG_DATA_HOME HOME="$ro/home" \
      STUB_ARGS="$ro/here/args" "$ro/usr/bin/vorq" "$@")
  }
  as_nobody || { rm -rf "$ro"; fail "the first start as nobody failed"; }
  chmod 555 "$ro/home/.local/share/vorq"
  set +e
  as_nobody --now 2>"$ro/err"
  status=$?
  set -e
  message=$(cat "$ro/err")
  rm -rf "$ro"
  expect "a read-only folder: status ($message)" 0 "$status"
fi

# Without the data files: one clear line and status 1.
rm "$prefix/share/vorq/nom.dat"
set +e
message=$(HOME="$home" "$prefix/bin/vorq" --headless "$root/elsewhere/session.txt" 2>&1 >/dev/null)
status=$?
set -e
[ "$status" -eq 1 ] || fail "missing data files gave status $status"
echo "$message" | grep -q 'data files are not installed' || fail "missing data files said: $message"
echo "1 passed, 0 failed"

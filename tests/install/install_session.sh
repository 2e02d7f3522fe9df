#!/usr/bin/env bash
# The installed program: the file list, the desktop entry, the manual page, and
# the launcher's per-user folder, links and exit status.
# Usage: install_session.sh BUILD_DIR
set -euo pipefail
build=$1

fail() { echo "FAIL: $*" >&2; exit 1; }
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
prefix="$root/usr"

cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/vorq libexec/vorq/vorq libexec/vorq/vorq-headless \
         share/vorq/stell.dat share/vorq/stav.dat share/vorq/astav.dat share/vorq/ori.dat \
         share/vorq/nom.dat share/vorq/cpgfx.dat share/applications/vorq.desktop \
         share/icons/hicolor/48x48/apps/vorq.png share/man/man6/vorq.6; do
  [ -e "$prefix/$f" ] || fail "$f was not installed"
done
[ -x "$prefix/bin/vorq" ] || fail "the launcher is not executable"

desktop-file-validate "$prefix/share/applications/vorq.desktop" || fail "the desktop entry does not validate"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/man6/vorq.6" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the manual page has warnings: $warnings"
LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$prefix/share/man/man6/vorq.6" 2>/dev/null | grep -q 'IMPOSTAZIONI' || fail "the manual page lacks the settings dialog"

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
grep -q 'Exec=vorq --planets' "$prefix/share/applications/vorq.desktop" || fail "the desktop entry has no --planets action"

# XDG_DATA_HOME is honoured; a stale link is replaced.
xdg="$root/xdg"
mkdir -p "$xdg/vorq"
ln -s /nonexistent/stell.dat "$xdg/vorq/stell.dat"
(cd "$root/elsewhere" && XDG_DATA_HOME="$xdg" HOME="$home" "$prefix/bin/vorq" --headless session.txt >/dev/null)
[ "$(readlink "$xdg/vorq/stell.dat")" = "$prefix/share/vorq/stell.dat" ] || fail "the stale link was kept"

# The program's exit status passes through: a script error is 2.
printf 'fly away\n' >"$root/elsewhere/bad.txt"
set +e
(cd "$root/elsewhere" && HOME="$home" "$prefix/bin/vorq" --headless bad.txt >/dev/null 2>&1)
status=$?
set -e
[ "$status" -eq 2 ] || fail "a script error gave status $status through the launcher"

# Without the data files: one clear line and status 1.
rm "$prefix/share/vorq/nom.dat"
set +e
message=$(HOME="$home" "$prefix/bin/vorq" --headless "$root/elsewhere/session.txt" 2>&1 >/dev/null)
status=$?
set -e
[ "$status" -eq 1 ] || fail "missing data files gave status $status"
echo "$message" | grep -q 'data files are not installed' || fail "missing data files said: $message"
echo "1 passed, 0 failed"

#!/usr/bin/env bash
# The Debian package: builds with CPack, declares SDL2, and unpacks into a
# scratch root with the program, launcher, data and desktop files.
# Usage: package_session.sh BUILD_DIR
set -euo pipefail
build=$1

fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work/out" >/dev/null) || fail "cpack failed"
deb=$(ls "$work"/out/*.deb | head -n 1)
[ -f "$deb" ] || fail "no .deb was made"
dpkg-deb -f "$deb" Package | grep -qx vorq || fail "the package is not named vorq"
dpkg-deb -f "$deb" Depends | grep -q 'libsdl2-2.0-0' || fail "the package does not depend on SDL2"
dpkg -x "$deb" "$work/root"
for f in usr/bin/vorq usr/libexec/vorq/vorq usr/share/vorq/stell.dat usr/share/applications/vorq.desktop \
         usr/share/icons/hicolor/48x48/apps/vorq.png usr/share/man/man6/vorq.6; do
  [ -e "$work/root/$f" ] || fail "$f is not in the package"
done
echo "1 passed, 0 failed"

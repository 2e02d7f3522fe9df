#!/usr/bin/env bash
# Builds the Debian package once for the tests that look into it: the one
# .deb in OUT_DIR.
# Usage: build_package.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=$1
out=$2

rm -rf "$out"
(cd "$build" && cpack -G DEB -B "$out" >/dev/null) || { echo "FAIL: cpack failed" >&2; exit 1; }
debs=("$out"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: cpack made ${#debs[@]} packages, not one" >&2; exit 1; }
echo "1 passed, 0 failed"

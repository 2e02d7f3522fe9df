#!/usr/bin/env bash
# The Debian package passes lintian with no error. Exits 77 (skipped) with a
# message where lintian is not installed.
# Usage: lintian_session.sh BUILD_DIR
set -euo pipefail
build=$1

if ! command -v lintian >/dev/null 2>&1; then
  echo "SKIP: lintian is not installed (scripts/install-deps installs it)"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work/out" >/dev/null) || { echo "FAIL: cpack failed" >&2; exit 1; }
deb=$(ls "$work"/out/*.deb | head -n 1)

# Lintian warns on standard error when run as root, as CI does; only its tags count.
report=$(lintian --fail-on none "$deb" 2>/dev/null)
errors=$(grep '^E:' <<<"$report" || true)
if [ -n "$errors" ]; then
  echo "FAIL: lintian reports errors:" >&2
  echo "$errors" >&2
  exit 1
fi
[ -z "$report" ] || echo "$report"
echo "1 passed, 0 failed"

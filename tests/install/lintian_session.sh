#!/usr/bin/env bash
# The Debian package (built by tests/support/build_package.sh) passes lintian
# as Debian's own packages must: with every tag shown (-I --pedantic), no
# error, no warning and no hardening tag. Exits 77 (skipped) with a message
# where lintian is not installed.
# Usage: lintian_session.sh PACKAGE_DIR hardened|plain
# (plain: a build without Debian's flags, such as the sanitizers', where the
# hardening tags do not count).
set -euo pipefail
package_dir=$1
hardening=$2

if ! command -v lintian >/dev/null 2>&1; then
  echo "SKIP: lintian is not installed (scripts/install-deps installs it)"
  exit 77
fi
debs=("$package_dir"/*.deb)
[ -f "${debs[0]}" ] || { echo "FAIL: no .deb in $package_dir" >&2; exit 1; }

# Lintian warns on standard error when run as root, as CI does; only its tags count.
report=$(lintian -I --pedantic --fail-on none "${debs[0]}" 2>/dev/null)
wrong='^[EW]: '
[ "$hardening" = plain ] || wrong="$wrong|^[A-Z]: [^ ]+ hardening-"
faults=$(grep -E "$wrong" <<<"$report" || true)
if [ -n "$faults" ]; then
  echo "FAIL: lintian reports errors, warnings or hardening tags:" >&2
  echo "$faults" >&2
  exit 1
fi
[ -z "$report" ] || echo "$report"
echo "1 passed, 0 failed"

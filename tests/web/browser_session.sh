#!/usr/bin/env bash
# The web page in headless Chromium, driven by Playwright and compared with
# vorq-headless. Installs the pinned playwright-core from the committed lock
# file into BUILD_DIR/web-test (no browser download: it drives the system's chromium).
# Usage: browser_session.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
modules="$build/web-test"

mkdir -p "$modules"
if ! cmp -s "$here/package-lock.json" "$modules/package-lock.json" || [ ! -d "$modules/node_modules/playwright-core" ]; then
  cp "$here/package.json" "$here/package-lock.json" "$modules/"
  (cd "$modules" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi

work="$modules/session"
rm -rf "$work"
node "$here/browser_session.mjs" "$build/web" "$build/vorq-headless" "$modules" "$work"

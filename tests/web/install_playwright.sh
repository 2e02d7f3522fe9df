#!/usr/bin/env bash
# Installs the pinned playwright-core from the committed lock file into
# BUILD_DIR/web-test, once for all the browser test's groups (no browser
# download: the test drives the system's chromium).
# Usage: install_playwright.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
modules="$build/web-test"

mkdir -p "$modules"
if ! cmp -s "$here/package-lock.json" "$modules/package-lock.json" || [ ! -d "$modules/node_modules/playwright-core" ]; then
  cp "$here/package.json" "$here/package-lock.json" "$modules/"
  (cd "$modules" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
echo "playwright-core $(node -p "require('$modules/node_modules/playwright-core/package.json').version") on node $(node --version)"

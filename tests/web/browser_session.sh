#!/usr/bin/env bash
# One group of the browser test: the web page in headless Chromium, driven by
# Playwright and compared with vorq-headless. The page (web/build-page.sh) and
# playwright-core (install_playwright.sh) are set up before.
# Usage: browser_session.sh BUILD_DIR GROUP
set -euo pipefail
build=$(cd "$1" && pwd)
group=$2
here=$(cd "$(dirname "$0")" && pwd)
modules="$build/web-test"

node "$here/browser_session.mjs" "$build/web" "$build/vorq-headless" "$modules" "$modules/session-$group" "$group"

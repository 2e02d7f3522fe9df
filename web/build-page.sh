#!/usr/bin/env bash
# Builds the web page with emscripten into BUILD_DIR/web, from the native
# build in BUILD_DIR (which has generated the data files).
# Usage: web/build-page.sh BUILD_DIR [JOBS]
set -euo pipefail
build=$(cd "$1" && pwd)
jobs=${2:-$(nproc)}
source_dir=$(cd "$(dirname "$0")" && pwd)

# Debian's emscripten runs its JavaScript tools on the system's Node.js,
# which finds the modules they need only through NODE_PATH.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# ERFA's source, as Debian ships it, for the Sun, the Moon and the planets.
erfa=$("$source_dir/fetch-erfa.sh" "$build")

# The configure step's chatter is shown only when it fails.
if ! log=$(emcmake cmake -S "$source_dir" -B "$build/web-build" \
             -DVORQ_NATIVE_BUILD="$build" -DVORQ_WEB_OUTPUT="$build/web" -DVORQ_ERFA_SOURCE="$erfa" 2>&1); then
  echo "$log" >&2
  exit 1
fi
cmake --build "$build/web-build" -j "$jobs"

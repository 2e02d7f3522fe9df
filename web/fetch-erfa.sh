#!/usr/bin/env bash
# Fetches the source of ERFA as Debian distributes it (the erfa source
# package, with Debian's patches applied) into BUILD_DIR/erfa-source, for the
# web page, which compiles it with emscripten. apt works there on a list of
# its own, made from this machine's Debian entries with their deb lines turned
# into deb-src ones, so the system's package lists and caches are untouched.
# Prints the folder that holds the unpacked source.
# Usage: web/fetch-erfa.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
root="$build/erfa-source"

unpacked() { [ -d "$root/unpacked" ] && find "$root/unpacked" -mindepth 3 -maxdepth 3 -path "*/src/erfa.h" -printf "%h\n" | head -n 1 || true; }
found=$(unpacked)
if [ -n "$found" ]; then
  dirname "$found"
  exit 0
fi

codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
if [ -z "$codename" ]; then
  echo "fetch-erfa: /etc/os-release names no Debian release" >&2
  exit 1
fi

rm -rf "$root"
mkdir -p "$root/sources.list.d" "$root/lists/partial" "$root/cache/archives/partial" "$root/unpacked"
: >"$root/sources.list"
# The entries of this release only (not a third party's), as source entries.
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$file" ] || continue
  awk -v release="$codename" '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i == release || index($i, release "-") == 1) { $1 = "deb-src"; print; next } }' \
    "$file" >>"$root/sources.list"
done
for file in /etc/apt/sources.list.d/*.sources; do
  [ -f "$file" ] || continue
  awk -v release="$codename" -v RS='' -v ORS='\n\n' '
    $0 ~ "(^|\n)Suites:[^\n]*[ \t]" release "([ \t\n-]|$)" { sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' \
    "$file" >"$root/sources.list.d/$(basename "$file")"
done

apt_options=(
  -o "Dir::Etc::sourcelist=$root/sources.list"
  -o "Dir::Etc::sourceparts=$root/sources.list.d"
  -o "Dir::State::Lists=$root/lists"
  -o "Dir::Cache=$root/cache"
  -o "Dir::Cache::archives=$root/cache/archives"
  -o "APT::Sandbox::User=$(id -un)"
  -qq
)
if ! log=$(apt-get "${apt_options[@]}" update 2>&1); then
  echo "$log" >&2
  echo "fetch-erfa: cannot read the Debian archive's source lists" >&2
  exit 1
fi
if ! log=$(cd "$root/unpacked" && apt-get "${apt_options[@]}" source erfa 2>&1); then
  echo "$log" >&2
  echo "fetch-erfa: cannot fetch the erfa source package (apt-get source needs dpkg-dev)" >&2
  exit 1
fi
found=$(unpacked)
if [ -z "$found" ]; then
  echo "fetch-erfa: the erfa source package has no src/erfa.h" >&2
  exit 1
fi
dirname "$found"

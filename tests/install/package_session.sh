#!/usr/bin/env bash
# The Debian package (built by tests/support/build_package.sh): declares SDL2,
# unpacks into a scratch root with the program, launcher, data, desktop and
# AppStream files, holds programs built with Debian's hardening, and carries a
# machine-readable copyright file and a changelog that agree with it.
# Usage: package_session.sh PACKAGE_DIR SOURCE_DIR hardened|plain
# (plain: a build without Debian's flags, such as the sanitizers', whose
# hardening is not checked).
set -euo pipefail
package_dir=$1
source_dir=$2
hardening=$3

fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

debs=("$package_dir"/*.deb)
deb=${debs[0]}
[ -f "$deb" ] || fail "no .deb in $package_dir"
dpkg-deb -f "$deb" Package | grep -qx vorq || fail "the package is not named vorq"
dpkg-deb -f "$deb" Depends | grep -q 'libsdl2-2.0-0' || fail "the package does not depend on SDL2"
# --city takes the offsets from the system's zone files.
dpkg-deb -f "$deb" Depends | grep -qw 'tzdata' || fail "the package does not depend on tzdata"
dpkg -x "$deb" "$work/root"
doc="$work/root/usr/share/doc/vorq"
for f in usr/bin/vorq usr/libexec/vorq/vorq usr/share/vorq/stell.dat usr/share/vorq/cities.dat \
         usr/share/applications/vorq.desktop \
         usr/share/icons/hicolor/48x48/apps/vorq.png usr/share/man/man6/vorq.6.gz \
         usr/share/doc/vorq/copyright usr/share/doc/vorq/changelog.Debian.gz usr/share/doc/vorq/README.md.gz \
         usr/share/metainfo/invalid.vorq.vorq.metainfo.xml; do
  [ -e "$work/root/$f" ] || fail "$f is not in the package"
done
# The description names what the options add and the page.
description=$(dpkg-deb -f "$deb" Description)
for word in Moon planets "bright stars" "night mode" city "web page"; do
  grep -q "$word" <<<"$description" || fail "the package description does not name '$word': $description"
done

# Debian's hardening, seen in the programs themselves: position-independent,
# relocations read-only and bound at start-up, the stack protector and the
# fortified C library calls in use.
if [ "$hardening" = hardened ]; then
  for program in vorq vorq-headless; do
    binary="$work/root/usr/libexec/vorq/$program"
    headers=$(readelf -hldW "$binary")
    grep -q 'Type:[[:space:]]*DYN' <<<"$headers" || fail "$program is not position-independent"
    grep -q 'GNU_RELRO' <<<"$headers" || fail "$program has no read-only relocations"
    grep -Eq '\((FLAGS|FLAGS_1)\).*[[:space:]](BIND_NOW|NOW)' <<<"$headers" || fail "$program is not bound at start-up"
    symbols=$(readelf --dyn-syms -W "$binary")
    grep -q '__stack_chk_fail' <<<"$symbols" || fail "$program is built without the stack protector"
    # __fread_chk, __printf_chk and the like; __stack_chk_fail does not match.
    grep -Eq '__[a-z0-9_]+_chk\b' <<<"$symbols" || fail "$program calls no fortified function"
  done
else
  echo "a build without Debian's flags: the programs' hardening is not checked"
fi

# The AppStream file that software centres list vorq by: it validates (where
# appstream is installed) with its desktop entry beside it, and its newest
# release is the package's version.
metainfo="$work/root/usr/share/metainfo/invalid.vorq.vorq.metainfo.xml"
version=$(dpkg-deb -f "$deb" Version)
newest=$(grep -m 1 -o '<release version="[^"]*"' "$metainfo" || true)
[ "$newest" = "<release version=\"${version%-*}\"" ] || fail "the metainfo file's newest release is '$newest', the package is $version"
if command -v appstreamcli >/dev/null 2>&1; then
  report=$(appstreamcli validate-tree --no-net --pedantic "$work/root" 2>&1) || fail "appstreamcli validate-tree: $report"
  if grep -Eq '^[[:space:]]*[EW]:' <<<"$report"; then fail "appstreamcli validate-tree: $report"; fi
else
  echo "appstreamcli is not installed (scripts/install-deps installs it): the metainfo file is not validated"
fi

# The changelog's newest entry is the package's version.
entry=$(zcat "$doc/changelog.Debian.gz" | head -n 1)
[[ $entry == "vorq ($version) "* ]] || fail "the changelog's newest entry is '$entry', the package is $version"

# The copyright file keeps the machine-readable format: a header naming it,
# then paragraphs whose every Files has a Copyright and a License, and whose
# every licence named without its text has a paragraph of its own that gives it.
problems=$(awk '
  function end_paragraph() {
    if (n > 0 && files != "" && (copyright == "" || license == "")) print "paragraph " n " (Files: " files ") lacks Copyright or License"
    if (license != "" && !has_text && files != "") wanted[license] = n
    if (license != "" && has_text) given[license] = 1
    files = copyright = license = ""; has_text = 0; field = ""
  }
  /\t/ { print "line " NR " has a tab" }
  /^$/ { end_paragraph(); in_paragraph = 0; next }
  !in_paragraph { in_paragraph = 1; ++n }
  /^ / { if (field == "") print "line " NR " continues no field"; if (field == "License") has_text = 1; next }
  /^[A-Za-z-]+:/ {
    field = substr($0, 1, index($0, ":") - 1); value = substr($0, index($0, ":") + 2)
    if (n == 1 && field == "Format") format = value
    if (field == "Files") files = value
    if (field == "Copyright") copyright = value
    if (field == "License") license = value
    next
  }
  { print "line " NR " is neither a field nor a continuation" }
  END {
    end_paragraph()
    if (format != "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/") print "the first paragraph names no machine-readable format"
    for (name in wanted) if (!(name in given)) print "the licence " name " is named but its text is not given"
  }' "$doc/copyright")
[ -z "$problems" ] || fail "the copyright file: $problems"

# Every line of the star data's licence (a file with CRLF line ends) is
# reproduced, and the Hershey fonts' acknowledgement is there exactly when
# the build reads one of them.
while IFS= read -r line; do
  line=${line%$'\r'}
  [ -z "$line" ] && continue
  grep -qF -- "$line" "$doc/copyright" || fail "the copyright file lacks the star data's notice line: $line"
done <"$source_dir/tools/source-data/LICENSE.d3-celestial"
if grep -q '\.jhf' "$source_dir/tools/CMakeLists.txt"; then
  grep -q 'The Hershey Fonts were originally created by Dr.' "$doc/copyright" \
    || fail "the build reads a Hershey font, but the copyright file lacks its acknowledgement"
elif grep -qi 'hershey' "$doc/copyright"; then
  fail "the copyright file credits the Hershey fonts, which the build no longer reads"
fi
# The city file's GeoNames data go with their attribution and licence.
awk '/^Files: cities.dat$/ { found = 1 } found && /^License: CC-BY-4.0$/ { print "ok"; exit }' "$doc/copyright" |
  grep -q ok || fail "the copyright file does not give cities.dat its CC-BY-4.0 licence"
grep -q '^ Attribution 4.0 International' "$doc/copyright" || fail "the copyright file lacks the CC-BY-4.0 text"
echo "1 passed, 0 failed"

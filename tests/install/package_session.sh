#!/usr/bin/env bash
# The Debian package: builds with CPack, declares SDL2, unpacks into a scratch
# root with the program, launcher, data and desktop files, and carries a
# machine-readable copyright file and a changelog that agree with it.
# Usage: package_session.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source_dir=$2

fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work/out" >/dev/null) || fail "cpack failed"
deb=$(ls "$work"/out/*.deb | head -n 1)
[ -f "$deb" ] || fail "no .deb was made"
dpkg-deb -f "$deb" Package | grep -qx vorq || fail "the package is not named vorq"
dpkg-deb -f "$deb" Depends | grep -q 'libsdl2-2.0-0' || fail "the package does not depend on SDL2"
# --city takes the offsets from the system's zone files.
dpkg-deb -f "$deb" Depends | grep -qw 'tzdata' || fail "the package does not depend on tzdata"
dpkg -x "$deb" "$work/root"
doc="$work/root/usr/share/doc/vorq"
for f in usr/bin/vorq usr/libexec/vorq/vorq usr/share/vorq/stell.dat usr/share/vorq/cities.dat \
         usr/share/applications/vorq.desktop \
         usr/share/icons/hicolor/48x48/apps/vorq.png usr/share/man/man6/vorq.6.gz \
         usr/share/doc/vorq/copyright usr/share/doc/vorq/changelog.Debian.gz; do
  [ -e "$work/root/$f" ] || fail "$f is not in the package"
done

# The changelog's newest entry is the package's version.
version=$(dpkg-deb -f "$deb" Version)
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

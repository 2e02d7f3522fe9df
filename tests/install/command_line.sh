#!/usr/bin/env bash
# The command lines of the installed launcher and of the two programs:
# --version, --help, and one line on standard error with status 2 for an
# argument they do not take.
# Usage: command_line.sh BUILD_DIR VERSION
set -uo pipefail
shopt -s extglob
build=$(cd "$1" && pwd)
version=$2

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
cmake --install "$build" --prefix "$root/usr" >/dev/null || { echo "FAIL: cmake --install failed" >&2; exit 1; }
launcher="$root/usr/bin/vorq"
window="$build/vorq"
headless="$build/vorq-headless"

passed=0
failed=0
# check NAME STATUS STDOUT STDERR -- COMMAND...: STDOUT and STDERR are bash
# patterns the whole output must match ("" for none).
check() {
  local name=$1 want_status=$2 want_out=$3 want_err=$4
  shift 5
  local out err status
  out=$(cd "$root" && env -u XDG_DATA_HOME HOME="$root/home" "$@" 2>"$root/err" </dev/null)
  status=$?
  err=$(cat "$root/err")
  if [[ $status == "$want_status" && $out == $want_out && $err == $want_err ]]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL: $name"
    echo "  wanted: status $want_status, stdout '$want_out', stderr '$want_err'"
    echo "  got:    status $status, stdout '$out', stderr '$err'"
  fi
}

# --version the GNU way: the name and version, the copyright, the licence and the warranty.
version_text() {
  printf '%s %s\nCopyright (C) 2026 vorq developers\nLicense: Expat (also known as the MIT licence).\n' "$1" "$version"
  printf 'This is free software: you are free to change and redistribute it.\n'
  printf 'There is NO WARRANTY, to the extent permitted by law.'
}
# The usage of the window names its options, its keys, where vorq.ini is kept
# and, last, where to report bugs; no option is described against anything else.
help_text='Usage: vorq *--help*--version*Keys:*Page Up*Space*Esc*Q*vorq.ini*

Report bugs to: vorq developers <vorq@vorq.invalid>'
for program in launcher window; do
  command=${!program}
  check "$program --version" 0 "$(version_text vorq)" "" -- "$command" --version
  check "$program --help says what options do" 0 "!(*original*|*addition*)" "" -- "$command" --help
  check "$program --help" 0 "$help_text" "" -- "$command" --help
  check "$program unknown option" 2 "" "vorq: unrecognized option '--colour' (try 'vorq --help')" -- "$command" --colour
  check "$program unknown short option" 2 "" "vorq: unrecognized option '-x' (try 'vorq --help')" -- "$command" -x
  check "$program stray argument" 2 "" "vorq: unexpected argument 'sky' (try 'vorq --help')" -- "$command" sky
done
check "launcher --help names the display options" 0 '*--planets*--names, --nomi*--night, --notte*' "" -- "$launcher" --help
check "window --help names the display options" 0 '*--planets*--names, --nomi*--night, --notte*' "" -- "$window" --help
check "window after --names, an unknown option" 2 "" "vorq: unrecognized option '--colour' (try 'vorq --help')" -- "$window" --names --colour
check "launcher passes --names and --notte to the window" 2 "" "vorq: unrecognized option '--colour' (try 'vorq --help')" -- "$launcher" --names --notte --colour
check "launcher --help names --headless and the window's keys" 0 '*--headless \[SCRIPT\]*Keys:*Page Up*XDG_DATA_HOME/vorq/vorq.ini*' "" -- "$launcher" --help

check "headless --version" 0 "$(version_text vorq-headless)" "" -- "$headless" --version
check "headless --help" 0 'Usage: vorq-headless *SCRIPT*--help*--version*vorq.ini*Report bugs to: *' "" -- "$headless" --help
# Through the installed command, the twin's texts name the command typed.
check "launcher --headless --help names the typed command" 0 'Usage: vorq --headless *SCRIPT*vorq --headless --render FILE.png*' "" -- "$launcher" --headless --help
check "launcher --headless --help names no program off the PATH" 0 '!(*vorq-headless*)' "" -- "$launcher" --headless --help
check "launcher --headless: an unknown option's hint" 2 "" "vorq-headless: unrecognized option '--colour' (try 'vorq --headless --help')" -- "$launcher" --headless --colour
check "launcher --headless --render: an unknown option's hint" 2 "" "vorq-headless: unrecognized option '--colour' (try 'vorq --headless --help')" -- "$launcher" --headless --render x.png --colour
check "headless unknown option" 2 "" "vorq-headless: unrecognized option '--colour' (try 'vorq-headless --help')" -- "$headless" --colour
check "headless second script" 2 "" "vorq-headless: unexpected argument 'b.txt' (try 'vorq-headless --help')" -- "$headless" a.txt b.txt
check "launcher passes options to the twin" 0 "$(version_text vorq-headless)" "" -- "$launcher" --headless --version
check "launcher passes --planets and options to the twin" 0 "$(version_text vorq-headless)" "" -- "$launcher" --headless --planets --version
check "headless after --planets, an unknown option" 2 "" "vorq-headless: unrecognized option '--colour' (try 'vorq-headless --help')" -- "$headless" --planets --colour
check "headless after --nomi --night, a second script" 2 "" "vorq-headless: unexpected argument 'b.txt' (try 'vorq-headless --help')" -- "$headless" --nomi --night a.txt b.txt
check "launcher passes unknown options to the twin" 2 "" "vorq-headless: unrecognized option '--colour'*" -- "$launcher" --headless --colour

# An answer that cannot be written (a full disk) is a failure, told in one line.
for program in launcher window headless; do
  command=${!program}
  for option in --help --version; do
    err=$(cd "$root" && env -u XDG_DATA_HOME HOME="$root/home" "$command" "$option" 2>&1 >/dev/full)
    status=$?
    if [[ $status == 1 && $err == *"write error"* && $err != *$'\n'* ]]; then
      passed=$((passed + 1))
    else
      failed=$((failed + 1))
      echo "FAIL: $program $option to a full disk: status $status, stderr '$err'"
    fi
  done
done
# Values in messages are quoted: no escape reaches the terminal, no line is huge.
escape=$'--\e]0;PWNED\a'
check "launcher quotes an unknown option" 2 "" "vorq: unrecognized option '--\\\\x1B]0;PWNED\\\\x07' (try 'vorq --help')" -- "$launcher" "$escape"
check "launcher quotes a stray argument" 2 "" "vorq: unexpected argument '$(printf 'x%.0s' {1..60})...' (try 'vorq --help')" -- "$launcher" --now "$(printf 'x%.0s' {1..100000})"
check "window quotes an unknown option" 2 "" "vorq: unrecognized option '--\\\\x1B]0;PWNED\\\\x07' (try 'vorq --help')" -- "$window" "$escape"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]

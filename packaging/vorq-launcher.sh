#!/bin/sh
# vorq: starts the planetarium in the user's own folder, where it keeps vorq.ini
# and finds links to the installed data files.
#   vorq [OPTION...]                      the planetarium window
#   vorq --headless [OPTION...] [SCRIPT]  the scripted twin (see vorq(6))
#   vorq --headless --render FILE [OPTION...]  a picture of the sky (see vorq(6))
# --planets adds the Sun, the Moon and the planets to the sky, --names the
# bright stars' names, --night shows every colour as a red; --city sets the
# place and zone of a city and is kept for later starts, --now starts at the
# current minute.
set -u

prefix=$(cd "$(dirname "$(readlink -f "$0")")/.." && pwd)
shared="$prefix/share/vorq"
program="$prefix/libexec/vorq/vorq"
data_files="@VORQ_SKY_DATA_FILES_WORDS@"
# Only --names and --city need these: without them everything else runs.
optional_files="@VORQ_OPTIONAL_DATA_FILES_WORDS@"

# A file named from the caller's folder, for a program that runs elsewhere.
absolute() {
  case "$1" in /*) printf '%s' "$1" ;; *) printf '%s/%s' "$(pwd)" "$1" ;; esac
}

fail() {
  echo "vorq: $*" >&2
  exit 1
}

# Text from outside as a message shows it: control bytes (and the C1 controls
# of UTF-8) as \xHH, a backslash doubled, at most 60 bytes, then "...".
quoted() {
  printf '%s' "$1" | od -An -v -tu1 | LC_ALL=C awk '
    { for (i = 1; i <= NF; i++) b[n++] = $i }
    END {
      for (i = 0; i < n; i++) {
        if (length(s) >= 60) { s = s "..."; break }
        c = b[i]
        if (c == 92) s = s "\\\\"
        else if (c == 194 && i + 1 < n && b[i + 1] >= 128 && b[i + 1] < 160) { s = s sprintf("\\x%02X\\x%02X", c, b[i + 1]); i++ }
        else if (c < 32 || c == 127) s = s sprintf("\\x%02X", c)
        else s = s sprintf("%c", c)
      }
      printf "%s", s
    }'
}

# An argument the launcher does not take is refused by the program itself,
# which names it the same way (quoted) and ends with status 2.
refuse() {
  exec "$program" "$1"
}

# --help and --version to standard output: a write that fails is an error.
answer() {
  printf '%s\n' "$1" 2>/dev/null || {
    echo "vorq: write error: cannot write to standard output" >&2
    exit 1
  }
  exit 0
}

usage() {
  cat <<'USAGE'
Usage: vorq [--planets] [--names] [--night] [--city NAME] [--now]
  or:  vorq --headless [--planets] [--names] [--night] [--city NAME] [--now] [SCRIPT]
  or:  vorq --headless --render FILE.png|FILE.gif [OPTION...]
A small interactive planetarium: the sky over one place at one instant.

Options:
  --planets            also show the Sun, the Moon, Mercury, Venus, Mars,
                       Jupiter and Saturn
  --names, --nomi      name the bright stars (Enter fades them in and out
                       with the constellation names)
  --night, --notte     night mode: every colour shown as a red of the same
                       brightness
  --city NAME          the place and time zone of a city (also --citta):
                       Roma, Monaco di Baviera, München, "Paris, US"; the
                       zone follows summer time as the instant moves. Kept
                       for later starts of the window; --city "" forgets it
  --now                start at the current minute, not today at 22:00
                       (also --adesso)
  --headless [SCRIPT]  run the scripted twin on SCRIPT (or standard input)
  --headless --render FILE
                       a picture or a time-lapse of the sky in FILE; its
                       options: vorq --headless --help
  --help               show this help and exit
  --version            show the version and exit

USAGE
  # The keys are the window's own: its help lists them.
  "$program" --help | sed -n '/^Keys:/,/^$/p'
  cat <<'USAGE'
The settings are kept in $XDG_DATA_HOME/vorq/vorq.ini
(by default ~/.local/share/vorq/vorq.ini). See vorq(6).

USAGE
  # The window's help says where bugs go.
  "$program" --help | sed -n '/^Report bugs/p'
}

# The window's options; a --city, given or kept, goes on to the program.
window=yes
city_given=no
city=""
case "${1:-}" in
  "" | --planets | --names | --nomi | --night | --notte | --now | --adesso | --city | --citta | --city=* | --citta=*)
    rebuilt=no
    value_next=no
    for arg do
      [ "$rebuilt" = yes ] || { set --; rebuilt=yes; }
      if [ "$value_next" = yes ]; then
        city="$arg"
        value_next=no
        continue
      fi
      case "$arg" in
        --planets | --names | --nomi | --night | --notte | --now | --adesso) set -- "$@" "$arg" ;;
        --city | --citta) city_given=yes value_next=yes ;;
        --city=* | --citta=*) city_given=yes city="${arg#*=}" ;;
        --help | --version) set -- "$@" "$arg" ;;
        *) refuse "$arg" ;;
      esac
    done
    if [ "$value_next" = yes ]; then
      echo "vorq: --city: needs the name of a city (try 'vorq --help')" >&2
      exit 2
    fi
    ;;
esac
case "${1:-}" in
  "" | --planets | --names | --nomi | --night | --notte | --now | --adesso) ;;
  --headless)
    window=no
    shift
    program="$prefix/libexec/vorq/vorq-headless"
    # Its texts name the command typed here, not the program on no PATH.
    export VORQ_COMMAND="vorq --headless"
    # The program runs in the user's folder, so a script or the picture of
    # --render named from here needs its full path; other values stay.
    # Only an argument that is the option itself asks for a picture: a script
    # may have any name, "x --render.sc" included.
    render=no
    for arg do
      case "$arg" in --render | --render=*) render=yes ;; esac
    done
    # One pass over the options: the value of --render and the script (the
    # first argument that is neither an option nor an option's value) get
    # their full paths; every other value goes on as it was given.
    rebuilt=no
    next=option
    script_given=no
    for arg do
      [ "$rebuilt" = yes ] || { set --; rebuilt=yes; }
      case "$next:$arg" in
        file:*) arg=$(absolute "$arg") next=option ;;
        value:*) next=option ;;
        *:--render) next=file ;;
        *:--render=*) arg="--render=$(absolute "${arg#--render=}")" ;;
        *:--city | *:--citta | *:--date | *:--time | *:--zone | *:--place | *:--view | *:--frames | *:--step) next=value ;;
        *:-*) ;;
        *)
          if [ "$render" = no ] && [ "$script_given" = no ]; then
            arg=$(absolute "$arg")
            script_given=yes
          fi
          ;;
      esac
      set -- "$@" "$arg"
    done
    ;;
  --help) answer "$(usage)" ;;
  --version) exec "$program" --version ;;
  *) refuse "$1" ;;
esac

for f in $data_files; do
  [ -r "$shared/$f" ] || fail "the data files are not installed ($shared/$f is missing)"
done

# A relative XDG_DATA_HOME is ignored, as the desktop's convention says; a relative
# HOME would put the folder wherever vorq happens to be started, so it is refused.
case "${XDG_DATA_HOME:-}" in
  /*) user_dir="$XDG_DATA_HOME/vorq" ;;
  *)
    case "${HOME:-}" in
      /*) user_dir="$HOME/.local/share/vorq" ;;
      "") fail "HOME is not set, so there is no folder for vorq.ini" ;;
      *) fail "HOME is not an absolute path ('$(quoted "$HOME")'), so there is no folder for vorq.ini" ;;
    esac
    ;;
esac
mkdir -p -- "$user_dir" || fail "cannot create $(quoted "$user_dir")"

# A regular file is the user's own and is used as it is; only links (missing,
# stale or pointing elsewhere) are made anew; anything else is in the way.
for f in $data_files; do
  path="$user_dir/$f"
  if [ -L "$path" ]; then
    [ "$(readlink -- "$path")" = "$shared/$f" ] && continue
  elif [ -d "$path" ]; then
    fail "$path is a folder, where vorq keeps its data file $f"
  elif [ -f "$path" ]; then
    continue
  elif [ -e "$path" ]; then
    fail "$path is not a regular file, where vorq keeps its data file $f"
  fi
  ln -sfn -- "$shared/$f" "$path" || fail "cannot link $path"
done
for f in $optional_files; do
  path="$user_dir/$f"
  [ -r "$shared/$f" ] || continue
  [ -L "$path" ] || [ ! -e "$path" ] || continue
  [ -L "$path" ] && [ "$(readlink -- "$path")" = "$shared/$f" ] && continue
  ln -sfn -- "$shared/$f" "$path" || fail "cannot link $path"
done

cd "$user_dir" || exit 1
[ "$window" = yes ] || exec "$program" "$@"

# The last --city of the window is kept in a line of its own; an empty one forgets it.
kept_city="$user_dir/city"
if [ "$city_given" = no ]; then
  [ -f "$kept_city" ] && city=$(head -c 1024 -- "$kept_city" | head -n 1)
  [ -n "$city" ] || exec "$program" "$@"
  # A kept city the program would refuse (unknown, the city file or its zone
  # gone) is told once and left out, so that the window still starts: the
  # twin tries it, on an empty script, before the window is opened.
  twin="$prefix/libexec/vorq/vorq-headless"
  "$twin" --city "$city" </dev/null >/dev/null 2>&1
  if [ "$?" -ne 3 ] || [ "${#city}" -ge 1024 ]; then
    echo "vorq: the city kept in $(quoted "$kept_city"), '$(quoted "$city")', is not known: vorq starts without it; vorq --city \"\" forgets it" >&2
    exec "$program" "$@"
  fi
  exec "$program" --city "$city" "$@"
fi
if [ -z "$city" ]; then
  rm -f -- "$kept_city"
  exec "$program" "$@"
fi
"$program" --city "$city" "$@"
status=$?
# A name the program took is kept; an unknown one is not. The line goes into a
# fresh file renamed over the old one, so a link there is replaced, never
# written through, and a failed write leaves the old line.
if [ "$status" -eq 0 ]; then
  fresh=$(mktemp -- "$kept_city.XXXXXX") &&
    printf '%s\n' "$city" >"$fresh" &&
    mv -f -- "$fresh" "$kept_city" || {
    [ -z "${fresh:-}" ] || rm -f -- "$fresh"
    fail "cannot keep the city in $(quoted "$kept_city")"
  }
fi
exit "$status"

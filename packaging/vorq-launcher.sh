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
data_files="stell.dat stav.dat astav.dat ori.dat nom.dat cpgfx.dat"
# Only --city and --names need these: without them everything else runs.
optional_files="cities.dat nomi.dat"

# A file named from the caller's folder, for a program that runs elsewhere.
absolute() {
  case "$1" in /*) printf '%s' "$1" ;; *) printf '%s/%s' "$(pwd)" "$1" ;; esac
}

fail() {
  echo "vorq: $*" >&2
  exit 1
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
        -*)
          echo "vorq: unrecognized option '$arg' (try 'vorq --help')" >&2
          exit 2
          ;;
        *)
          echo "vorq: unexpected argument '$arg' (try 'vorq --help')" >&2
          exit 2
          ;;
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
    rebuilt=no
    file_next=no
    for arg do
      [ "$rebuilt" = yes ] || { set --; rebuilt=yes; }
      if [ "$file_next" = yes ]; then
        arg=$(absolute "$arg")
        file_next=no
      else
        case "$render:$arg" in
          *:--render) file_next=yes ;;
          *:--render=*) arg="--render=$(absolute "${arg#--render=}")" ;;
          *:-*) ;;
          no:*) arg=$(absolute "$arg") ;;
        esac
      fi
      set -- "$@" "$arg"
    done
    ;;
  --help)
    usage
    exit 0
    ;;
  --version)
    exec "$program" --version
    ;;
  -*)
    echo "vorq: unrecognized option '$1' (try 'vorq --help')" >&2
    exit 2
    ;;
  *)
    echo "vorq: unexpected argument '$1' (try 'vorq --help')" >&2
    exit 2
    ;;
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
      *) fail "HOME is not an absolute path ('$HOME'), so there is no folder for vorq.ini" ;;
    esac
    ;;
esac
mkdir -p -- "$user_dir" || fail "cannot create $user_dir"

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
  ln -sfn -- "$shared/$f" "$path" || fail "cannot link $path"
done

cd "$user_dir" || exit 1
[ "$window" = yes ] || exec "$program" "$@"

# The last --city of the window is kept in a line of its own; an empty one forgets it.
kept_city="$user_dir/city"
if [ "$city_given" = no ]; then
  [ -f "$kept_city" ] && IFS= read -r city <"$kept_city"
  [ -n "$city" ] || exec "$program" "$@"
  exec "$program" --city "$city" "$@"
fi
if [ -z "$city" ]; then
  rm -f -- "$kept_city"
  exec "$program" "$@"
fi
"$program" --city "$city" "$@"
status=$?
# A name the program took is kept; an unknown one is not.
if [ "$status" -eq 0 ]; then
  printf '%s\n' "$city" >"$kept_city" || fail "cannot keep the city in $kept_city"
fi
exit "$status"

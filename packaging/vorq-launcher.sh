#!/bin/sh
# vorq: starts the planetarium in the user's own folder, where it keeps vorq.ini
# and finds links to the installed data files.
#   vorq [--planets]                      the planetarium window
#   vorq --headless [--planets] [SCRIPT]  the scripted twin (see vorq(6))
# --planets adds the Sun, the Moon and the planets to the sky.
set -u

prefix=$(cd "$(dirname "$(readlink -f "$0")")/.." && pwd)
shared="$prefix/share/vorq"
program="$prefix/libexec/vorq/vorq"
data_files="stell.dat stav.dat astav.dat ori.dat nom.dat cpgfx.dat"

usage="usage: vorq [--planets] | vorq --headless [--planets] [SCRIPT]"
case "${1:-}" in
  "" | --planets) ;;
  --headless)
    shift
    program="$prefix/libexec/vorq/vorq-headless"
    planets=
    if [ "${1:-}" = --planets ]; then planets=$1 && shift; fi
    if [ $# -gt 0 ]; then
      # The program runs in the user's folder, so a script named from here needs its full path.
      case "$1" in /*) ;; *) set -- "$(pwd)/$1" ;; esac
    fi
    if [ -n "$planets" ]; then set -- "$planets" "$@"; fi
    ;;
  -h|--help)
    echo "$usage"
    echo "  --planets  also show the Sun, the Moon, Mercury, Venus, Mars, Jupiter and Saturn"
    echo "             (an addition: the original screen has none of them)"
    exit 0
    ;;
  *)
    echo "vorq: unknown option '$1' ($usage)" >&2
    exit 2
    ;;
esac

for f in $data_files; do
  if [ ! -r "$shared/$f" ]; then
    echo "vorq: the data files are not installed ($shared/$f is missing)" >&2
    exit 1
  fi
done

# XDG_DATA_HOME counts only when it is an absolute path.
case "${XDG_DATA_HOME:-}" in
  /*) user_dir="$XDG_DATA_HOME/vorq" ;;
  *) user_dir="${HOME:?HOME is not set}/.local/share/vorq" ;;
esac
if ! mkdir -p "$user_dir"; then
  echo "vorq: cannot create $user_dir" >&2
  exit 1
fi

# A link that is missing or points anywhere but the installed file is made anew.
for f in $data_files; do
  if [ "$(readlink "$user_dir/$f" 2>/dev/null)" != "$shared/$f" ]; then
    rm -f "$user_dir/$f"
    if ! ln -s "$shared/$f" "$user_dir/$f"; then
      echo "vorq: cannot link $user_dir/$f" >&2
      exit 1
    fi
  fi
done

cd "$user_dir" || exit 1
exec "$program" "$@"

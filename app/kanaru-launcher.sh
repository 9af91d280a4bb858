#!/bin/sh
# Starts カナル in the user's data folder, $XDG_DATA_HOME/kanaru (normally ~/.local/share/kanaru).
# The program keeps its settings file Kanaru.INI in its current directory; a first start copies the
# delivered settings file there, and the sample property database, which the delivered file names
# as the folder "tatemo" beside it. Existing files are never replaced. A case file given as an
# argument (the desktop entry's %f) is opened by the program.
#
# Layout around this script (installed as bin/kanaru; scripts/run uses a staged install):
#   ../libexec/kanaru/kanaru   the program
#   ../share/kanaru/           the delivered Kanaru.INI, tatemo/ and help/
set -eu
prefix=$(cd "$(dirname "$(readlink -f "$0")")/.." && pwd)
program="$prefix/libexec/kanaru/kanaru"
delivered="$prefix/share/kanaru"

case "${XDG_DATA_HOME:-}" in
  /*) data="$XDG_DATA_HOME/kanaru" ;;
  *) data="$HOME/.local/share/kanaru" ;;
esac
mkdir -p "$data"
if [ ! -e "$data/Kanaru.INI" ] && [ -f "$delivered/Kanaru.INI" ]; then
  cp "$delivered/Kanaru.INI" "$data/Kanaru.INI"
fi
if [ ! -e "$data/tatemo" ] && [ -d "$delivered/tatemo" ]; then
  cp -R "$delivered/tatemo" "$data/tatemo"
fi
# The program runs in the data folder: a case file named relative to where the launcher was
# started is given to it by its full path. Options ("-...") pass as they are.
count=$#
while [ "$count" -gt 0 ]; do
  argument=$1
  shift
  case $argument in
    /* | -* | '') ;;
    *) argument="$PWD/$argument" ;;
  esac
  set -- "$@" "$argument"
  count=$((count - 1))
done
cd "$data"
exec "$program" "$@"

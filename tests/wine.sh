#!/bin/sh
# The Wine of the prefix WINEPREFIX names, with the loader LOADER the program runs under:
#   sh tests/wine.sh preparar LOADER   makes the prefix, starts its server and services
#   sh tests/wine.sh terminar LOADER   stops them
# (Started by a run of the program, they would hold its pipes open as long as they linger.)
set -eu
: "${WINEPREFIX:?WINEPREFIX must name the prefix}"
export WINEPREFIX WINEDEBUG=-all
wine=${2:-}
[ -x "$wine" ] || { echo "tests/wine.sh: no Wine loader '$wine' (Debian's wine64)" >&2; exit 1; }
servidor=$(dirname "$wine")/wineserver64
[ -x "$servidor" ] || servidor=$(command -v wineserver64 || command -v wineserver)
# Without the preloader (which wine64 only suggests), the loader's heap now and then (once
# in some ten thousand runs) lands on Windows' shared data, and the run ends with status 1.
cargador=$(readlink -f "$wine")
case $cargador in
*/wine64 | */wine)
  if [ ! -e "$cargador-preloader" ]; then
    echo "tests/wine.sh: $cargador-preloader is missing (Debian's wine64-preloader): without it a run of a program fails to start now and then" >&2
    exit 1
  fi ;;
esac
case ${1:-} in
preparar)
  mkdir -p "$WINEPREFIX"
  # Already running for this prefix, it says so and fails: that is fine.
  "$servidor" -p </dev/null >/dev/null 2>&1 || true
  "$wine" wineboot --init </dev/null >/dev/null 2>&1 ;;
terminar)
  "$servidor" -k ;;
*)
  echo "usage: WINEPREFIX=<prefix> sh tests/wine.sh preparar|terminar LOADER" >&2
  exit 2 ;;
esac

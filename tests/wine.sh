#!/bin/sh
# The Wine that runs the Windows program, for the prefix WINEPREFIX names (a throw-away one
# in a build tree):
#   sh tests/wine.sh preparar   makes the prefix, starts its server and Wine's own services
#   sh tests/wine.sh terminar   stops them
# The server and the services are started apart and before any run of the program: started
# by a run, they would hold its pipes open for as long as they linger.
set -eu
: "${WINEPREFIX:?WINEPREFIX must name the prefix}"
export WINEPREFIX WINEDEBUG=-all
# The loader the tests run the program with, as CMake finds it (PILA_WINE): wine64 on the
# PATH, else Debian's, else wine.
for wine in "$(command -v wine64)" /usr/lib/wine/wine64 "$(command -v wine)" ""; do
  [ ! -x "$wine" ] || break
done
[ -n "$wine" ] || { echo "tests/wine.sh: no Wine here (Debian's wine64)" >&2; exit 1; }
servidor=$(command -v wineserver64 || command -v wineserver || echo /usr/lib/wine/wineserver64)
# Without its preloader (Debian's wine64-preloader, which wine64 only suggests), nothing
# holds the low addresses Windows' memory needs before the loader starts: the kernel puts
# the loader's heap anywhere in a gigabyte above it, now and then (once in some ten
# thousand runs) on the page of Windows' shared data, and the run ends at once with
# status 1, having written nothing.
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
  echo "usage: WINEPREFIX=<prefix> sh tests/wine.sh preparar|terminar" >&2
  exit 2 ;;
esac

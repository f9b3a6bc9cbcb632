#!/bin/bash
# The sources built as two distributions build them, with no option of the project's: by
# Debian's debhelper, from a debian/ folder of four short files (`dh $@ --buildsystem=cmake`),
# and as Fedora's %cmake and %ctest do (their options, and flags as %optflags gives them: no
# rpm macros here to expand them). Each must build the program linked as the system links
# (dynamically), run the suite that needs nothing beyond GoogleTest, every test passing, and
# install it.
#   bash tests/distribucion.sh SOURCES FOLDER
set -euo pipefail
fuentes=$(cd "$1" && pwd)
mkdir -p "$2"
carpeta=$(cd "$2" && pwd)
fallar() { echo "FAILED: $*" >&2; exit 1; }

# TREE LOG: the suite ran in TREE, all of it passed, and the program is dynamic.
comprobar() {
  local cuantas
  cuantas=$(sed -n 's/^100% tests passed, 0 tests failed out of \([0-9]*\)$/\1/p' "$2" | tail -n 1)
  [ -n "$cuantas" ] || { tail -n 20 "$2" >&2; fallar "$1: the suite did not run, or did not pass (see $2)"; }
  # (The unit tests and the process suite are most of it: a suite that lost either is short.)
  [ "$cuantas" -ge 60 ] || fallar "$1: only $cuantas tests ran"
  grep -q " Transcripciones\." "$2" || fallar "$1: the process suite did not run"
  echo "$1: $cuantas tests passed"
}
dinamico() { # PROGRAM
  readelf -lW "$1" | grep -q ' INTERP ' || fallar "$1 is not linked dynamically"
}

rm -rf "$carpeta/debian-build" "$carpeta/fedora-build"
mkdir -p "$carpeta/debian-build/pila" "$carpeta/fedora-build/pila"

# Debian: a binary package, as dpkg-buildpackage makes it (its build dependencies are
# this machine's).
raiz=$carpeta/debian-build/pila
sh "$fuentes/cmake/copiar-fuentes.sh" "$fuentes" "$raiz"
mkdir -p "$raiz/debian"
cat > "$raiz/debian/control" <<'FIN'
Source: pila
Section: utils
Priority: optional
Maintainer: A distribution's test <prueba@localhost>
Build-Depends: debhelper-compat (= 13), cmake, g++, libgtest-dev
Standards-Version: 4.6.2
Rules-Requires-Root: no

Package: pila
Architecture: any
Depends: ${shlibs:Depends}, ${misc:Depends}
Description: stack of whole numbers worked through a console menu
 A test of the sources built as debhelper builds them.
FIN
printf '#!/usr/bin/make -f\n%%:\n\tdh $@ --buildsystem=cmake\n' > "$raiz/debian/rules"
chmod +x "$raiz/debian/rules"
printf 'pila (0-1) unstable; urgency=medium\n\n  * A test.\n\n -- A distribution'"'"'s test <prueba@localhost>  Sat, 01 Jan 2000 00:00:00 +0000\n' \
  > "$raiz/debian/changelog"
(cd "$raiz" && env -u SOURCE_DATE_EPOCH DEB_BUILD_OPTIONS="parallel=2" dpkg-buildpackage -b -uc -us -d) \
  > "$carpeta/debian-build/registro" 2>&1 </dev/null || { tail -n 30 "$carpeta/debian-build/registro" >&2; fallar "dpkg-buildpackage"; }
comprobar "debhelper's build" "$carpeta/debian-build/registro"
deb=$(ls "$carpeta"/debian-build/pila_0-1_*.deb)
dpkg-deb -x "$deb" "$carpeta/debian-build/instalado"
dinamico "$carpeta/debian-build/instalado/usr/bin/pila"

# Fedora: %cmake's options, %optflags and its link flags, then %cmake_build, %ctest and
# %cmake_install.
raiz=$carpeta/fedora-build/pila
sh "$fuentes/cmake/copiar-fuentes.sh" "$fuentes" "$raiz"
optflags="-O2 -flto=auto -ffat-lto-objects -fexceptions -g -grecord-gcc-switches -pipe -Wall -Werror=format-security
-Wp,-U_FORTIFY_SOURCE,-D_FORTIFY_SOURCE=3 -Wp,-D_GLIBCXX_ASSERTIONS -fstack-protector-strong -m64 -mtune=generic
-fasynchronous-unwind-tables -fstack-clash-protection -fcf-protection"
optflags=${optflags//$'\n'/ }
(
  cd "$raiz"
  # (SOURCE_DATE_EPOCH as rpmbuild sets it, from the recipe's last %changelog entry.)
  export CFLAGS="$optflags" CXXFLAGS="$optflags" LDFLAGS="-Wl,-z,relro -Wl,--as-needed -Wl,-z,now -flto=auto" \
    SOURCE_DATE_EPOCH=946684800
  cmake -S . -B redhat-linux-build -DCMAKE_C_FLAGS_RELEASE:STRING=-DNDEBUG -DCMAKE_CXX_FLAGS_RELEASE:STRING=-DNDEBUG \
    -DCMAKE_Fortran_FLAGS_RELEASE:STRING=-DNDEBUG -DCMAKE_VERBOSE_MAKEFILE:BOOL=ON -DCMAKE_INSTALL_DO_STRIP:BOOL=OFF \
    -DCMAKE_INSTALL_PREFIX:PATH=/usr -DINCLUDE_INSTALL_DIR:PATH=/usr/include -DLIB_INSTALL_DIR:PATH=/usr/lib64 \
    -DSYSCONF_INSTALL_DIR:PATH=/etc -DSHARE_INSTALL_PREFIX:PATH=/usr/share -DLIB_SUFFIX=64 -DBUILD_SHARED_LIBS:BOOL=ON
  cmake --build redhat-linux-build -j2
  ctest --test-dir redhat-linux-build --output-on-failure --force-new-ctest-process -j2
  DESTDIR="$carpeta/fedora-build/instalado" cmake --install redhat-linux-build
) > "$carpeta/fedora-build/registro" 2>&1 </dev/null || { tail -n 30 "$carpeta/fedora-build/registro" >&2; fallar "Fedora's build"; }
comprobar "Fedora's build" "$carpeta/fedora-build/registro"
dinamico "$carpeta/fedora-build/instalado/usr/bin/pila"

# Sourced by tests/run-all, dist/build and dist/probar: the rows of the table of Linux
# platforms (cmake/plataformas.txt, whose head says what each column is) in `plataformas`,
# a row a string, and pila's version, from CMake, in `version`.
mapfile -t plataformas < <(grep -v -e '^#' -e '^[[:space:]]*$' cmake/plataformas.txt)
[ ${#plataformas[@]} -gt 0 ] || { echo "cmake/plataformas.txt has no rows" >&2; exit 1; }
version=$(cmake -P cmake/version.cmake)
[ -n "$version" ] || { echo "cmake -P cmake/version.cmake told no version" >&2; exit 1; }

leer_fila() { # ROW: sets preset, triplete, paquete, ... pie from the row, "-" as empty
  read -r preset triplete paquete procesador debian rpm archivo qemu maquina clase orden flotante pie <<< "$1"
  local columna
  for columna in preset triplete paquete procesador debian rpm archivo qemu maquina clase orden flotante pie; do
    [ "${!columna}" != - ] || printf -v "$columna" ''
  done
}

# entorno_del_proyecto: the release is made with the project's own settings, whatever the
# builder's environment holds: none of the compilers, flags, generator, toolchain or build
# type that CMake and make take from it, and the tools, whose output is read, in the C locale.
entorno_del_proyecto() {
  unset CC CXX CPP CFLAGS CXXFLAGS CPPFLAGS LDFLAGS OBJCFLAGS OBJCXXFLAGS FFLAGS FCFLAGS GCJFLAGS \
        CMAKE_GENERATOR CMAKE_GENERATOR_PLATFORM CMAKE_GENERATOR_TOOLSET CMAKE_TOOLCHAIN_FILE \
        CMAKE_BUILD_TYPE CMAKE_CONFIGURATION_TYPES CMAKE_BUILD_PARALLEL_LEVEL CMAKE_EXPORT_COMPILE_COMMANDS \
        MAKEFLAGS MFLAGS MAKELEVEL GNUMAKEFLAGS
  export LC_ALL=C
  unset LANGUAGE
}

# arbol_de_la_entrega PRESET: configures and builds, quietly but for errors, the release's
# tree of a platform (a row's preset, windows or wasi) in build/entrega/PRESET: Release,
# static, no tests, warnings not errors, Unix Makefiles (whose files the checks read), as
# many jobs as processors. Configured afresh on every run, so that a tree left otherwise,
# by hand or by another environment, is set back.
arbol_de_la_entrega() {
  local cadena=()
  case $1 in
    test) ;;
    windows) cadena=(--toolchain "$PWD/cmake/mingw-w64-x86_64.cmake") ;;
    wasi) cadena=(--toolchain "$PWD/cmake/wasi.cmake") ;;
    *) cadena=(--toolchain "$PWD/cmake/linux.cmake" -DPILA_PLATAFORMA="$1") ;;
  esac
  echo "== $1" >&2
  cmake --fresh -G "Unix Makefiles" -S . -B "build/entrega/$1" "${cadena[@]}" -DCMAKE_BUILD_TYPE=Release -DPILA_ESTATICO=ON \
        -DPILA_PRUEBAS=OFF -DPILA_PAGINA=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=OFF >/dev/null
  cmake --build "build/entrega/$1" --parallel "$(nproc)" >/dev/null
}

# empaquetar_la_entrega PRESET GENERATORS FOLDER: makes the packages of the preset's
# release tree and moves them into FOLDER. They are made in a folder of their own under
# /tmp, as rpmbuild cannot work in a path with a space in it, where the sources may be.
empaquetar_la_entrega() {
  local paquetes
  paquetes=$(mktemp -d /tmp/pila-paquetes.XXXXXX)
  cpack --config "build/entrega/$1/CPackConfig.cmake" -G "$2" -B "$paquetes" >/dev/null \
    2> >(grep -v 'CPackRPM: Will use GENERATED' >&2)
  mv "$paquetes"/pila[-_]* "$3/"
  rm -rf "$paquetes"
}

# fecha_de_las_fuentes: the time the release is dated with, in seconds since the epoch:
# SOURCE_DATE_EPOCH where it is set, else the last commit's.
fecha_de_las_fuentes() {
  echo "${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}"
}

# registro_de_la_construccion: what made the release, as Debian's .buildinfo records it: the
# Debian package and version of every tool and library that went into its bytes (CMake and
# make; each compiler, its compiler proper, assembler and linker; the C and C++ libraries it
# links; binaryen; dpkg, rpm, zip, tar, gzip and git), each found from the file the build
# uses, so that a third party can set up the same tools and check the bytes.
registro_de_la_construccion() {
  local archivos=() compilador fila parte
  for herramienta in cmake make dpkg-deb rpmbuild zip tar gzip git wasm-opt; do
    archivos+=("$(command -v "$herramienta")")
  done
  compiladores=(x86_64-w64-mingw32-g++-posix clang++)
  for fila in "${plataformas[@]}"; do
    leer_fila "$fila"
    if [ "$preset" = test ]; then compiladores+=(g++); else compiladores+=("$triplete-g++"); fi
  done
  for compilador in "${compiladores[@]}"; do
    archivos+=("$(command -v "$compilador")")
    for parte in cc1plus as ld; do archivos+=("$("$compilador" -print-prog-name=$parte)"); done
    [ "$compilador" = clang++ ] && continue
    for parte in libc.a libstdc++.a libgcc.a; do archivos+=("$("$compilador" -print-file-name=$parte)"); done
  done
  archivos+=(/usr/lib/wasm32-wasi/libc.a /usr/lib/wasm32-wasi/libc++.a /usr/lib/wasm32-wasi/libc++abi.a)
  archivos+=(/usr/lib/llvm-*/lib/clang/*/lib/wasi/libclang_rt.builtins-wasm32.a)
  local paquetes=()
  for archivo in "${archivos[@]}"; do
    [ -n "$archivo" ] || continue
    # The file itself, and each link on the way to it: a tool's name is often a link that
    # another package (g++ for g++-12) provides.
    [[ $archivo = /* ]] || archivo=$(command -v "$archivo") || continue
    archivo=$(realpath -s "$archivo")
    while :; do
      # dpkg knows a file of a merged /usr by the path its package gave it (/bin/tar).
      paquetes+=("$( { dpkg-query -S "$archivo" || dpkg-query -S "${archivo#/usr}"; } 2>/dev/null \
                     | sed -n '1s/:[^:]*$//; 1s/:[a-z0-9]*$//; 1s/, /\n/g; 1p')")
      [ -L "$archivo" ] || break
      archivo=$(readlink -f "$archivo")
    done
  done
  echo "Format: 1.0"
  echo "Source: pila"
  echo "Version: $version"
  echo "Build-Architecture: $(dpkg --print-architecture)"
  echo "Installed-Build-Depends:"
  printf '%s\n' "${paquetes[@]}" | tr -s ' \n' '\n' | grep -v '^$' | LC_ALL=C sort -u \
    | while read -r paquete; do
        dpkg-query -W -f='${binary:Package} (= ${Version})\n' "$paquete"
      done | sed 's/:amd64 (/ (/' | LC_ALL=C sort -u | sed '$!s/$/,/; s/^/ /'
}

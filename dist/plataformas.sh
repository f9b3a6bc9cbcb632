# Sourced by tests/run-all, dist/build and dist/probar: the rows of the table of Linux
# platforms (cmake/plataformas.txt, whose head says what each column is) in `plataformas`,
# a row a string, and pila's version, from CMake, in `version`.
mapfile -t plataformas < <(grep -v -e '^#' -e '^[[:space:]]*$' cmake/plataformas.txt)
[ ${#plataformas[@]} -gt 0 ] || { echo "cmake/plataformas.txt has no rows" >&2; exit 1; }
version=$(cmake -P cmake/version.cmake)
[ -n "$version" ] || { echo "cmake -P cmake/version.cmake told no version" >&2; exit 1; }

leer_fila() { # ROW: sets preset, triplete, paquete, ... glibc from the row, "-" as empty
  read -r preset triplete paquete procesador debian rpm archivo qemu maquina clase orden flotante glibc <<< "$1"
  local columna
  for columna in preset triplete paquete procesador debian rpm archivo qemu maquina clase orden flotante glibc; do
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
  # Every build it starts (cmake --build, a workflow's build step, the builds the tests
  # start) runs as many compile jobs as there are processors, and no more.
  export CMAKE_BUILD_PARALLEL_LEVEL=$(nproc)
}

# arbol_de_plataforma PRESET: configures and builds build/PRESET, the one tree of a
# platform (a row's preset, windows or wasi), quietly but for errors: the tree the tests
# run and the release packs, with the presets' settings
# (Release, static, hardened). What the packages hold is built; the tests are not. A Linux row's tree is the preset "linux"
# given the row's name. A tree configured otherwise than these settings (another generator,
# compiler, toolchain file, build type or flags, as a builder's environment may have left it)
# is configured afresh, so that nothing of it stays.
arbol_de_plataforma() {
  local arbol=build/$1 configuracion=(--preset "$1")
  case $1 in test | windows | wasi) ;; *) configuracion=(--preset linux -B "$arbol" -DPILA_PLATAFORMA="$1") ;; esac
  if configurado_de_otro_modo "$1"; then
    configuracion=(--fresh "${configuracion[@]}")
  fi
  echo "== $1" >&2
  cmake "${configuracion[@]}" >/dev/null
  # What the packages hold: the program, its notices, the time they are dated with, and on Linux the
  # manual page and changelogs. The tests the tree also builds are the suite's to build.
  local objetivos=(pila)
  case $1 in wasi) ;; windows) objetivos+=(pila_fecha pila_avisos) ;; *) objetivos+=(pila_debian pila_avisos) ;; esac
  cmake --build "$arbol" --target "${objetivos[@]}" >/dev/null
}

# traer_de_debian [PRESET...]: fetches from Debian's archive what the platforms' trees link
# (cmake/traer.cmake; every platform where none is named) into build/debian, before they
# are configured: the newest versions, or, where PILA_VERSIONES names a `versiones` file
# that an earlier fetch wrote, those.
traer_de_debian() {
  local plataformas_pedidas
  plataformas_pedidas=$(IFS=';'; echo "$*")
  cmake -DDESTINO="$PWD/build/debian" -DPLATAFORMAS="$plataformas_pedidas" \
        ${PILA_VERSIONES:+-DVERSIONES="$PILA_VERSIONES"} -P cmake/traer.cmake
}

# configurado_de_otro_modo PRESET: whether the platform's tree, build/PRESET, is there and
# configured otherwise than the release configures it: not Unix Makefiles (whose files the
# checks read), not Release, with flags of the environment's, or with another toolchain file
# than its own (none for the native tree, with this machine's g++).
configurado_de_otro_modo() {
  local cache=build/$1/CMakeCache.txt cadena=""
  [ -f "$cache" ] || return 1
  case $1 in
    test) ;;
    windows) cadena=$PWD/cmake/mingw-w64-x86_64.cmake ;;
    wasi) cadena=$PWD/cmake/wasi.cmake ;;
    *) cadena=$PWD/cmake/linux.cmake ;;
  esac
  valor() { sed -n "s/^$1:[A-Z]*=//p" "$cache"; }
  [ "$(valor CMAKE_GENERATOR)" = "Unix Makefiles" ] && [ "$(valor CMAKE_BUILD_TYPE)" = Release ] || return 0
  [ -z "$(valor CMAKE_CXX_FLAGS)$(valor CMAKE_C_FLAGS)$(valor CMAKE_EXE_LINKER_FLAGS)" ] || return 0
  [ "$(valor CMAKE_TOOLCHAIN_FILE)" = "$cadena" ] || return 0
  [ -n "$cadena" ] || [ "$(realpath "$(valor CMAKE_CXX_COMPILER)")" = "$(realpath "$(command -v g++)")" ] || return 0
  return 1
}

# empaquetar PRESET KINDS FOLDER: makes the packages of a platform's tree (DEB;RPM;TGZ, or
# ZIP), each once, into FOLDER (cmake/paquetes.cmake).
empaquetar() {
  cmake -DARBOL="build/$1" -DTIPOS="$2" -DDESTINO="$3" -P cmake/paquetes.cmake
}

# sin_clon: why a clone of the commit would not hold these sources (not a git checkout, or
# changes not committed), as dist/reconstruir's second release is made from one; nothing
# where it would, and then it fails.
sin_clon() {
  if ! git rev-parse --git-dir >/dev/null 2>&1; then
    echo "not a git checkout"
  elif [ -n "$(git status --porcelain)" ]; then
    echo "the work tree has changes not committed"
  else
    return 1
  fi
}

# commit_de_las_fuentes: the commit the release is made from, as its record names it.
commit_de_las_fuentes() {
  git rev-parse HEAD 2>/dev/null || echo "none (not a git checkout)"
}

# fecha_de_las_fuentes: the time the release is dated with, in seconds since the epoch:
# SOURCE_DATE_EPOCH where it is set, else the last commit's.
fecha_de_las_fuentes() {
  echo "${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}"
}

# registro_de_la_construccion FOLDER: what made the release in FOLDER, as Debian's .buildinfo
# (deb-buildinfo(5)) records it: the checksums of its files; the commit and the time it is
# dated with; and the Debian package and version of every tool and library that went into
# its bytes (CMake and make; each compiler, its compiler proper, assembler and linker, and
# the headers it compiles with, the kernel's among them; the C and C++ libraries it links,
# and the glibc fetched for each platform that links Debian's own; the module's linker and
# archiver; binaryen; dpkg, rpm, zip, tar, gzip and git), each found from the file the
# build uses, so that a third party can set up the same tools and check the bytes.
registro_de_la_construccion() {
  local dist=$1 archivos=() compilador fila parte
  for herramienta in cmake make dpkg-deb rpmbuild zip tar gzip git wasm-opt wasm-ld llvm-ar llvm-ranlib; do
    archivos+=("$(command -v "$herramienta")")
  done
  # The headers each compiler takes from outside its own folders: MinGW-w64's and its
  # run-time; clang's own; the kernel's, the build machine's and each cross root's.
  archivos+=(/usr/share/mingw-w64/include/windows.h "$(x86_64-w64-mingw32-g++-posix -print-file-name=libmsvcrt.a)")
  archivos+=("$(clang++ -print-resource-dir)/include/stddef.h")
  compiladores=(x86_64-w64-mingw32-g++-posix clang++)
  for fila in "${plataformas[@]}"; do
    leer_fila "$fila"
    if [ "$preset" = test ]; then
      compiladores+=(g++)
      archivos+=("/usr/include/$(gcc -print-multiarch)/asm/unistd.h")
    else
      compiladores+=("$triplete-g++")
      archivos+=("/usr/$triplete/include/linux/version.h")
    fi
    [ "$glibc" = debian ] || archivos+=("$("${compiladores[-1]}" -print-file-name=libc.a)")
  done
  for compilador in "${compiladores[@]}"; do
    archivos+=("$(command -v "$compilador")")
    for parte in cc1plus as ld; do archivos+=("$("$compilador" -print-prog-name=$parte)"); done
    [ "$compilador" = clang++ ] && continue
    # (The glibc of a row whose glibc is Debian's is the one fetched, recorded below.)
    for parte in libstdc++.a libgcc.a; do archivos+=("$("$compilador" -print-file-name=$parte)"); done
  done
  archivos+=(/usr/lib/wasm32-wasi/libc.a /usr/lib/wasm32-wasi/libc++.a /usr/lib/wasm32-wasi/libc++abi.a)
  archivos+=(/usr/lib/llvm-*/lib/clang/*/lib/wasi/libclang_rt.builtins-wasm32.a)
  # Each file, and each link on the way to it (a tool's name is often a link that another
  # package, g++ for g++-12, provides), asked of dpkg at once: dpkg knows a file of a merged
  # /usr by the path its package gave it (/bin/tar), so each is asked also without /usr.
  local rutas=()
  for archivo in "${archivos[@]}"; do
    [ -n "$archivo" ] || continue
    [[ $archivo = /* ]] || archivo=$(command -v "$archivo") || continue
    archivo=$(realpath -s "$archivo")
    while :; do
      rutas+=("$archivo")
      [[ $archivo != /usr/* ]] || rutas+=("${archivo#/usr}")
      [ -L "$archivo" ] || break
      archivo=$(readlink -f "$archivo")
    done
  done
  local paquetes
  paquetes=$(printf '%s\0' "${rutas[@]}" | LC_ALL=C sort -zu | xargs -0 dpkg-query -S 2>/dev/null \
             | grep -v '^diversion ' | sed 's/:[^:]*$//; s/:[a-z0-9]*$//; s/, /\n/g' | tr -s ' \n' '\n' \
             | grep -v '^$' | LC_ALL=C sort -u) || true
  [ -n "$paquetes" ] || { echo "dpkg knows none of the files the release is made with" >&2; return 1; }
  local arquitecturas=()
  for fila in "${plataformas[@]}"; do
    leer_fila "$fila"
    arquitecturas+=("$debian")
  done
  echo "Format: 1.0"
  echo "Source: pila"
  echo "Binary: pila"
  echo "Architecture: source $(printf '%s\n' "${arquitecturas[@]}" | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')"
  echo "Version: $version"
  echo "Checksums-Sha256:"
  (cd "$dist" && find . -maxdepth 1 -type f ! -name SHA256SUMS ! -name '*.buildinfo' -printf '%f\n' | LC_ALL=C sort \
     | while read -r archivo; do echo " $(sha256sum "$archivo" | cut -d' ' -f1) $(stat -c %s "$archivo") $archivo"; done)
  echo "Build-Architecture: $(dpkg --print-architecture)"
  echo "X-Pila-Commit: $(commit_de_las_fuentes)"
  echo "Installed-Build-Depends:"
  {
    # (one word a package)
    dpkg-query -W -f='${binary:Package} (= ${Version})\n' $paquetes
    # The glibc of each platform whose row says "debian": fetched from Debian's archive for
    # the build, not installed (cmake/traer.cmake).
    local registro
    for fila in "${plataformas[@]}"; do
      leer_fila "$fila"
      [ "$glibc" = debian ] || continue
      registro=build/debian/glibc-$debian/paquetes
      [ -f "$registro" ] || { echo "$registro is missing: the glibc of $preset was not fetched" >&2; return 1; }
      awk -v arq="$debian" '{print $1 ":" arq " (= " $2 ")"}' "$registro"
    done
  } | sed 's/:amd64 (/ (/' | LC_ALL=C sort -u | sed '$!s/$/,/; s/^/ /'
  echo "Environment:"
  echo " SOURCE_DATE_EPOCH=\"$(fecha_de_las_fuentes)\""
}

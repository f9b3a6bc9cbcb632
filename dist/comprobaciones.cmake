# The checks of a released file, as its users would take it: what it holds against what it
# must hold, its package's checker (lintian, rpmlint), and golden transcripts run from a
# file with the program unpacked from it, on the program's own platform (under qemu-user,
# Wine or Node). `bash hacer try` checks every file of the release with them, and the suite's
# package tests the packages of their own tree.
#   cmake -DPAQUETE=<file> -DPRUEBA=<programa_test> -DDESTINO=<scratch folder>
#         [-DTRANSCRIPCIONES=<gtest filter of the transcripts, * by default>]
#         [-DCONSTRUIDO=<the program it must hold, byte for byte>]
#         [-DLINTIAN_APARTE=ON, where the caller runs lintian on a Debian package itself]
#         [-DDEBIAN=<the folder of the packages fetched from Debian, whose glibc it must name>]
#         [-DARBOL=<the build tree that made it, whose configuration says whether its program
#          is static, as a release's is, or dynamic, as a distribution builds it>]
#         -P comprobaciones.cmake
# A Windows ZIP needs WINEPREFIX set to a prefix that tests/wine.sh has prepared.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/plataformas.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/version.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/ejecutar.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/debian.cmake)
set(PILA_RAIZ_DE_LAS_FUENTES ${CMAKE_CURRENT_LIST_DIR}/..)

# Runs the golden transcripts that `filtro` picks with `programa`, a program of the row
# whose preset is `plataforma`, through the process suite PRUEBA, under the row's runner
# (Wine from Debian's folder of it, Node through wasi/ejecutar.mjs); with ten times the
# deadlines under one.
function(CorrerTranscripciones programa plataforma filtro)
  FilaDePlataforma(preset "${plataforma}" fila)
  set(emulador "")
  set(escala 1)
  if(fila_ejecutor)
    find_program(PILA_EJECUTOR_${fila_preset} ${fila_ejecutor} PATHS /usr/lib/wine REQUIRED)
    set(emulador "${PILA_EJECUTOR_${fila_preset}}")
    set(escala 10)
  endif()
  if(fila_sistema STREQUAL "wasi")
    string(APPEND emulador "|${PILA_RAIZ_DE_LAS_FUENTES}/wasi/ejecutar.mjs")
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env "PILA_PROGRAMA=${programa}" "PILA_EMULADOR=${emulador}"
            "PILA_PLATAFORMA=${plataforma}" "PILA_ESCALA_DE_PLAZOS=${escala}"
            "${PRUEBA}" "--gtest_filter=Transcripciones.DeUnArchivo/${filtro}" --gtest_brief=1
    RESULT_VARIABLE fallo)
  if(fallo)
    message(FATAL_ERROR "${programa} failed its transcripts")
  endif()
endfunction()

# Lists a package with the command in ARGN and stores in `variable` the files it holds
# (entries not ending in "/"), sorted, each taken from where `inicio` matches on its line;
# and in `variable`_LISTA all that the command printed.
function(ListarArchivos inicio variable)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE lista RESULT_VARIABLE fallo)
  if(fallo)
    message(FATAL_ERROR "listing the package failed: ${ARGN}")
  endif()
  string(REGEX MATCHALL "${inicio}[^\n]*[^/\n]\n" archivos "${lista}")
  string(REPLACE "\n" "" archivos "${archivos}")
  list(SORT archivos)
  set(${variable} "${archivos}" PARENT_SCOPE)
  set(${variable}_LISTA "${lista}" PARENT_SCOPE)
endfunction()

function(Exigir que tiene debe)
  if(NOT tiene STREQUAL debe)
    string(REPLACE ";" "\n  " tiene "${tiene}")
    string(REPLACE ";" "\n  " debe "${debe}")
    message(FATAL_ERROR "${que}:\n  ${tiene}\nexpected:\n  ${debe}")
  endif()
endfunction()


# Every entry in `lineas` (a listing's lines, each starting with the mode and then the
# owner) is of one of the `modos` and root's (`dueno`: root/root in a tar listing,
# root:root in rpm's).
function(ExigirDeRoot paquete modos dueno)
  foreach(linea ${ARGN})
    if(NOT linea MATCHES "^(${modos}) ${dueno} ")
      message(FATAL_ERROR "${paquete} holds what is not ${modos} and root's:\n${linea}")
    endif()
  endforeach()
endfunction()

# The notices of what is linked into the program, in `archivo`: pila's licence and, on Linux,
# the GNU C Library's (for members of its libc.a, where the program is static) with the word
# that the sources are published, on Windows the MinGW-w64 run-time's, and GCC's run-time
# exception on both; for WASI, wasi-libc's and LLVM's (with its exceptions).
function(ComprobarAvisos archivo sistema)
  file(READ "${archivo}" avisos)
  set(frases "Permission is hereby granted" "GCC RUNTIME LIBRARY EXCEPTION")
  if(sistema STREQUAL "linux")
    list(APPEND frases "GNU C Library" "Lesser General Public" "pila's sources are published with each of its releases")
    if(NOT DINAMICO)
      list(APPEND frases "members of libc.a")
    endif()
  elseif(sistema STREQUAL "wasi")
    set(frases "Permission is hereby granted" "wasi-libc, the C library in the module" "LLVM Exceptions")
  else()
    list(APPEND frases "MinGW-w64" "members of libmingw32.a")
  endif()
  foreach(frase ${frases})
    string(FIND "${avisos}" "${frase}" donde)
    if(donde EQUAL -1)
      message(FATAL_ERROR "${archivo} lacks the notice with \"${frase}\"")
    endif()
  endforeach()
endfunction()

# The Debian package: its fields, its files, who owns them, lintian; unpacked into `carpeta`.
# Sets `programa` and `plataforma` in the caller's scope.
function(ComprobarDeb paquete carpeta)
  foreach(campo Package Section Priority Description Architecture)
    execute_process(COMMAND dpkg-deb -f "${paquete}" ${campo} OUTPUT_VARIABLE valor
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(valor STREQUAL "")
      message(FATAL_ERROR "${paquete} has no ${campo}")
    endif()
    set(${campo} "${valor}")
  endforeach()
  Exigir("${paquete}'s Package" "${Package}" pila)
  execute_process(COMMAND dpkg-deb -f "${paquete}" Built-Using Installed-Size OUTPUT_VARIABLE campos)
  if(NOT campos MATCHES "(^|\n)Built-Using: glibc \\(= [^)]+\\)\n")
    message(FATAL_ERROR "${paquete} names no glibc it was built with:\n${campos}")
  endif()
  string(REGEX MATCH "Built-Using: ([^\n]+)" usado "${campos}")
  set(usado "${CMAKE_MATCH_1}")
  string(REGEX MATCH "Installed-Size: ([0-9]+)" instalado "${campos}")
  set(instalado "${CMAKE_MATCH_1}")
  get_filename_component(nombre "${paquete}" NAME)
  Exigir("${paquete}'s Architecture" "pila_${PILA_VERSION}_${Architecture}.deb" "${nombre}")
  FilaDePlataforma(debian "${Architecture}" fila)
  if(NOT fila_ENCONTRADA)
    message(FATAL_ERROR "${paquete} is for ${Architecture}, which has no row in ${PILA_TABLA_DE_PLATAFORMAS}")
  endif()
  # A platform whose glibc is Debian's: the one fetched for its architecture (DEBIAN, the
  # folder of fetched packages, where the caller names one).
  if(DEBIAN AND fila_glibc STREQUAL "debian")
    CarpetaDeDebian("${DEBIAN}" glibc ${Architecture} traido)
    file(STRINGS "${traido}/paquetes" registro REGEX "^libc6-dev ")
    if(NOT registro MATCHES "^libc6-dev [^ ]+ glibc ([^ ]+)$")
      message(FATAL_ERROR "${traido}/paquetes records no libc6-dev built from glibc")
    endif()
    Exigir("${paquete}'s Built-Using (the glibc fetched for ${Architecture})" "${usado}"
           "glibc (= ${CMAKE_MATCH_1})")
  endif()

  ListarArchivos("\\./" archivos dpkg-deb -c "${paquete}")
  Exigir("${paquete} holds" "${archivos}"
         "./usr/bin/pila;./usr/share/doc/pila/changelog.gz;./usr/share/doc/pila/copyright;./usr/share/lintian/overrides/pila;./usr/share/man/man1/pila.1.gz")
  if(NOT archivos_LISTA MATCHES "-rwxr-xr-x root/root [^\n]* \\./usr/bin/pila\n")
    message(FATAL_ERROR "usr/bin/pila is not an executable owned by root:\n${archivos_LISTA}")
  endif()
  # Installed-Size counts what is installed, as dpkg-gencontrol does: each file's size in
  # KiB rounded up, each folder 1 (not "./"); never what the builder's filesystem gives a
  # folder.
  set(kib 0)
  string(REGEX MATCHALL "[^\n]+" lineas "${archivos_LISTA}")
  foreach(linea ${lineas})
    if(linea MATCHES "^d.* \\./[^ ]+/$")
      math(EXPR kib "${kib} + 1")
    elseif(linea MATCHES "^-[^ ]+ [^ ]+ +([0-9]+) ")
      math(EXPR kib "${kib} + (${CMAKE_MATCH_1} + 1023) / 1024")
    endif()
  endforeach()
  Exigir("${paquete}'s Installed-Size" "${instalado}" "${kib}")
  set(carpetas ${lineas})
  list(FILTER carpetas INCLUDE REGEX "/$")
  ExigirDeRoot("${paquete}" drwxr-xr-x root/root ${carpetas})

  find_program(PILA_LINTIAN lintian)
  if(LINTIAN_APARTE)
    # lintian checks it where the caller runs it, with other packages at once.
  elseif(PILA_LINTIAN)
    Ejecutar(${PILA_LINTIAN} --display-info --pedantic --fail-on error,warning,info,pedantic "${paquete}")
  else()
    message(NOTICE "lintian is not installed: ${paquete} is not checked by it")
  endif()
  file(MAKE_DIRECTORY "${carpeta}")
  Ejecutar(dpkg-deb -x "${paquete}" "${carpeta}")
  # md5sums: every file it holds, each with its sum, as dpkg --verify reads them.
  execute_process(COMMAND dpkg-deb -I "${paquete}" md5sums OUTPUT_VARIABLE sumas RESULT_VARIABLE fallo)
  string(REGEX MATCHALL "[^\n]+" sumados "${sumas}")
  list(TRANSFORM sumados REPLACE "^[0-9a-f]+  " "./")
  list(SORT sumados)
  Exigir("${paquete}'s md5sums" "${sumados}" "${archivos}")
  file(WRITE "${carpeta}.md5sums" "${sumas}")
  execute_process(COMMAND md5sum --quiet -c "${carpeta}.md5sums" WORKING_DIRECTORY "${carpeta}" RESULT_VARIABLE fallo)
  if(fallo)
    message(FATAL_ERROR "${paquete}'s md5sums do not hold for what it holds")
  endif()
  ComprobarAvisos("${carpeta}/usr/share/doc/pila/copyright" linux)
  set(probado "its fields, files, owners and modes, Installed-Size, md5sums and notices" PARENT_SCOPE)
  set(programa "${carpeta}/usr/bin/pila" PARENT_SCOPE)
  set(plataforma "${fila_preset}" PARENT_SCOPE)
endfunction()

# The RPM package: its architecture, its files, its licence, rpmlint; unpacked into `carpeta`.
function(ComprobarRpm paquete carpeta)
  execute_process(COMMAND rpm -qp --qf "%{ARCH}" "${paquete}" OUTPUT_VARIABLE arquitectura)
  get_filename_component(nombre "${paquete}" NAME)
  Exigir("${paquete}'s architecture" "pila-${PILA_VERSION}-1.${arquitectura}.rpm" "${nombre}")
  FilaDePlataforma(rpm "${arquitectura}" fila)
  if(NOT fila_ENCONTRADA)
    message(FATAL_ERROR "${paquete} is for ${arquitectura}, which has no row in ${PILA_TABLA_DE_PLATAFORMAS}")
  endif()
  execute_process(COMMAND rpm -qp --qf "[%{FILEMODES:perms} %{FILEUSERNAME}:%{FILEGROUPNAME} %{FILENAMES}\n]" "${paquete}"
                  OUTPUT_VARIABLE lista)
  string(REGEX MATCHALL "\n-[^\n]*" archivos "\n${lista}")
  list(TRANSFORM archivos REPLACE "^\n[^/]*" "")
  list(SORT archivos)
  Exigir("${paquete} holds" "${archivos}"
         "/usr/bin/pila;/usr/share/licenses/pila/LICENSE;/usr/share/licenses/pila/licencias.txt;/usr/share/man/man1/pila.1.gz")
  string(REGEX MATCHALL "[^\n]+" lineas "${lista}")
  ExigirDeRoot("${paquete}" "drwxr-xr-x|-rwxr-xr-x|-rw-r--r--" root:root ${lineas})
  execute_process(COMMAND rpm -qp --licensefiles "${paquete}" OUTPUT_VARIABLE licencias
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REPLACE "\n" ";" licencias "${licencias}")
  Exigir("${paquete}'s licence files" "${licencias}" "/usr/share/licenses/pila/LICENSE;/usr/share/licenses/pila/licencias.txt")
  # The licence of what it is made of: pila's, the GNU C Library's (its profiling
  # frequency's from 4.4BSD among it) and GCC's run-time's.
  execute_process(COMMAND rpm -qp --qf "%{LICENSE}" "${paquete}" OUTPUT_VARIABLE licencia)
  Exigir("${paquete}'s License" "${licencia}"
         "MIT AND LGPL-2.1-or-later AND BSD-3-Clause AND GPL-3.0-or-later WITH GCC-exception-3.1")

  file(MAKE_DIRECTORY "${carpeta}")
  execute_process(COMMAND rpm2cpio "${paquete}" COMMAND cpio -idm --quiet
                  WORKING_DIRECTORY "${carpeta}" RESULT_VARIABLE fallo)
  if(fallo)
    message(FATAL_ERROR "${paquete} cannot be unpacked")
  endif()

  # Where the platform's glibc has no static PIE, the program is a plain static one (its ELF
  # type, e_type, is EXEC, 2, in either byte order, not DYN, 3), which rpmlint would have
  # position-independent.
  file(READ ${PILA_RAIZ_DE_LAS_FUENTES}/cmake/rpmlint.toml configuracion)
  file(READ "${carpeta}/usr/bin/pila" tipo OFFSET 16 LIMIT 2 HEX)
  if(tipo MATCHES "^(0200|0002)$")
    string(REPLACE "Filters = [\n" "Filters = [\n    'pila\\.\\S+: W: position-independent-executable-suggested /usr/bin/pila$',\n"
           configuracion "${configuracion}")
  endif()
  file(WRITE "${carpeta}.rpmlint.toml" "${configuracion}")
  execute_process(COMMAND rpmlint -c "${carpeta}.rpmlint.toml" "${paquete}"
                  OUTPUT_VARIABLE informe ERROR_VARIABLE informe)
  if(NOT informe MATCHES " 0 errors, 0 warnings")
    message(FATAL_ERROR "rpmlint on ${paquete}:\n${informe}")
  endif()
  ComprobarAvisos("${carpeta}/usr/share/licenses/pila/licencias.txt" linux)
  set(probado "its architecture, files, owners and modes, licence, notices and rpmlint" PARENT_SCOPE)
  set(programa "${carpeta}/usr/bin/pila" PARENT_SCOPE)
  set(plataforma "${fila_preset}" PARENT_SCOPE)
endfunction()

# A tarball or the ZIP: one folder named as the file, holding `esperados`; unpacked into
# `carpeta`.
function(ComprobarArchivo paquete carpeta esperados)
  get_filename_component(nombre "${paquete}" NAME)
  string(REGEX REPLACE "\\.(tar\\.gz|zip)$" "" raiz "${nombre}")
  list(TRANSFORM esperados PREPEND "${raiz}/")
  ListarArchivos("" archivos ${CMAKE_COMMAND} -E tar tf "${paquete}")
  Exigir("${paquete} holds" "${archivos}" "${esperados}")
  # Its members in byte order of their paths, whatever order the builder's filesystem
  # listed them in.
  string(REGEX MATCHALL "[^\n]+" miembros "${archivos_LISTA}")
  set(ordenados ${miembros})
  list(SORT ordenados)
  Exigir("${paquete}'s members, in order" "${miembros}" "${ordenados}")
  if(nombre MATCHES "\\.zip$")
    # No Info-ZIP Unix extra field (0x7875, "ux": version 1, a 4-byte uid, a 4-byte gid),
    # which records the builder's user and group.
    file(READ "${paquete}" bytes HEX)
    string(FIND "${bytes}" "75780b000104" donde)
    while(NOT donde EQUAL -1)
      math(EXPR impar "${donde} % 2")
      if(NOT impar)
        message(FATAL_ERROR "${paquete} records who made it (an extra field 0x7875)")
      endif()
      math(EXPR donde "${donde} + 1")
      string(SUBSTRING "${bytes}" ${donde} -1 bytes)
      string(FIND "${bytes}" "75780b000104" donde)
    endwhile()
  else()
    execute_process(COMMAND tar -tvzf "${paquete}" OUTPUT_VARIABLE lista)
    string(REGEX MATCHALL "[^\n]+" lineas "${lista}")
    ExigirDeRoot("${paquete}" "drwxr-xr-x|-rwxr-xr-x|-rw-r--r--" root/root ${lineas})
  endif()
  file(MAKE_DIRECTORY "${carpeta}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf "${paquete}" WORKING_DIRECTORY "${carpeta}"
                  RESULT_VARIABLE fallo)
  if(fallo)
    message(FATAL_ERROR "${paquete} cannot be unpacked")
  endif()
  set(raiz "${carpeta}/${raiz}" PARENT_SCOPE)
endfunction()

# Checks a released file of any kind, as its name tells, in a fresh `carpeta`.
function(ComprobarPaquete paquete carpeta filtro)
  get_filename_component(paquete "${paquete}" ABSOLUTE)
  get_filename_component(carpeta "${carpeta}" ABSOLUTE)
  file(REMOVE_RECURSE "${carpeta}")
  get_filename_component(nombre "${paquete}" NAME)
  if(nombre MATCHES "\\.deb$")
    ComprobarDeb("${paquete}" "${carpeta}")
  elseif(nombre MATCHES "\\.rpm$")
    ComprobarRpm("${paquete}" "${carpeta}")
  else()
    # pila-VERSION-<archivo> and the ending of its row's system.
    string(REGEX MATCH "^pila-${PILA_VERSION}-(.+)(\\.tar\\.gz|\\.zip)$" nombrado "${nombre}")
    FilaDePlataforma(archivo "${CMAKE_MATCH_1}" fila)
    set(plataforma "${fila_preset}")
    if(NOT nombrado OR NOT fila_ENCONTRADA)
      message(FATAL_ERROR "${paquete}: no such file is released (no row of ${PILA_TABLA_DE_PLATAFORMAS} names it)")
    elseif(fila_sistema STREQUAL "linux" AND CMAKE_MATCH_2 STREQUAL ".tar.gz")
      ComprobarArchivo("${paquete}" "${carpeta}" "LICENSE;README.md;licencias.txt;pila;pila.1")
      ComprobarAvisos("${raiz}/licencias.txt" linux)
      set(probado "its members, their order, owners and modes, and its notices")
      set(programa "${raiz}/pila")
    elseif(fila_sistema STREQUAL "windows" AND CMAKE_MATCH_2 STREQUAL ".zip")
      ComprobarArchivo("${paquete}" "${carpeta}" "LICENSE;README.md;licencias.txt;pila.exe")
      ComprobarAvisos("${raiz}/licencias.txt" windows)
      set(probado "its members and their order, no record of who made it, and its notices")
      set(programa "${raiz}/pila.exe")
    elseif(fila_sistema STREQUAL "wasi" AND CMAKE_MATCH_2 STREQUAL ".tar.gz")
      ComprobarArchivo("${paquete}" "${carpeta}" "LICENSE;README.md;licencias.txt;pila.wasm")
      ComprobarAvisos("${raiz}/licencias.txt" wasi)
      set(probado "its members, their order, owners and modes, and its notices")
      set(programa "${raiz}/pila.wasm")
    else()
      message(FATAL_ERROR "${paquete}: ${plataforma}'s file does not end so")
    endif()
  endif()
  # (A package's row was read inside its check: read here again.)
  FilaDePlataforma(preset "${plataforma}" fila)
  if(NOT fila_sistema STREQUAL "wasi")
    set(arbol "")
    if(ARBOL)
      set(arbol -DARBOL=${ARBOL})
    endif()
    Ejecutar(${CMAKE_COMMAND} -DPROGRAMA=${programa} -DPLATAFORMA=${plataforma} ${arbol}
             -P ${PILA_RAIZ_DE_LAS_FUENTES}/cmake/comprobar-programa.cmake)
    list(APPEND probado "its program's machine, linking and hardening")
  endif()
  # The program that was tested, byte for byte: the one of its platform's tree.
  if(CONSTRUIDO)
    file(SHA256 "${programa}" empaquetado)
    file(SHA256 "${CONSTRUIDO}" construido)
    if(NOT empaquetado STREQUAL construido)
      message(FATAL_ERROR "${paquete}: its program is not ${CONSTRUIDO}, the one its tree built and tested")
    endif()
    list(APPEND probado "the program its tree built, byte for byte")
  endif()
  CorrerTranscripciones("${programa}" "${plataforma}" "${filtro}")
  set(donde "natively")
  if(fila_ejecutor)
    set(donde "under ${fila_ejecutor}")
  endif()
  list(APPEND probado "the golden transcripts ${donde}")
  list(JOIN probado "; " probado)
  # What was tried, in one line: the last of the check's output.
  message("${nombre}: ${probado}")
endfunction()

ProgramaDinamico("${ARBOL}" DINAMICO)
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT TRANSCRIPCIONES)
    set(TRANSCRIPCIONES "*")
  endif()
  ComprobarPaquete("${PAQUETE}" "${DESTINO}" "${TRANSCRIPCIONES}")
endif()

# The notices of what is linked into a program, read from the linker's map of it: every
# archive that gave it at least one member, and every object file it loaded by name (the
# start files), outside the build tree. Each is found in the Debian package that holds it,
# and each package in the table below, which says what it is and under what licence; a file
# that no package holds, or a package the table does not know, stops the build, as its notice
# would be missing. Writes, in ARBOL:
#   licencias.txt       the notices (cmake/licencias.cmake): pila's licence, then the
#                       copyright file of each package linked in, headed by what it gave
#   avisos-leidos       the files those notices were read from, for the record of the build
#   and on Linux, for the packages:
#   licencia-spdx       the program's licence as an SPDX expression, the RPM package's
#   debian/copyright    the Debian package's machine-readable copyright file
#   built-using         the Debian package's Built-Using: the glibc linked in
# A glibc fetched rather than installed (cmake/glibc.cmake) is known by its folder's record
# in the place of dpkg's.
#   cmake -DMAPA=<map> -DARBOL=<tree> -DFUENTE=<sources> -DSISTEMA=linux|windows
#         -DVERSION=<version> -DMANTENEDOR=<maintainer> [-DGLIBC=<its folder>]
#         [-DORIGEN_DEL_GLIBC=<the row's glibc: sistema, debian or cruzada>] -P avisos.cmake

include(${CMAKE_CURRENT_LIST_DIR}/texto-de-campo.cmake)

# What each package linked in is, by its name: the name of what it gave, its licence in
# words, in SPDX and in Debian's copyright format, and the Debian paragraph of that licence.
cmake_minimum_required(VERSION 3.25)
find_program(PILA_DPKG_QUERY dpkg-query)
if(NOT PILA_DPKG_QUERY)
  message(FATAL_ERROR "dpkg-query is missing: the notices of what is linked into the program are found "
                      "in Debian's packages (Debian's dpkg); the program itself builds without it")
endif()
set(tipos glibc gcc mingw)
set(glibc_paquete "^libc6-dev")
set(glibc_nombre "The GNU C Library (glibc)")
set(glibc_licencia "the GNU Lesser General Public License 2.1 or later")
set(glibc_spdx "LGPL-2.1-or-later")
set(glibc_debian "LGPL-2.1+")
set(glibc_parrafo "On Debian systems, the complete text of the GNU Lesser General Public License
version 2.1 can be found in /usr/share/common-licenses/LGPL-2.1.")
set(gcc_paquete "^(lib(gcc|stdc\\+\\+)-[0-9]+-dev|gcc-mingw-w64-)")
set(gcc_nombre "GCC's run-time libraries")
set(gcc_licencia "the GPL 3 with the GCC Runtime Library Exception")
set(gcc_spdx "GPL-3.0-or-later WITH GCC-exception-3.1")
set(gcc_debian "GPL-3+ with GCC-exception-3.1")
set(gcc_parrafo "On Debian systems, the complete text of the GNU General Public License version 3
can be found in /usr/share/common-licenses/GPL-3. The GCC Runtime Library
Exception, version 3.1, is in GCC's notice above.")
set(mingw_paquete "^mingw-w64-x86-64-dev$")
set(mingw_nombre "The MinGW-w64 run-time")
set(mingw_licencia "the licences its notice lists, most of it the Zope Public License 2.1 or public domain")
# (Windows has no package that records the licence in either form.)
set(mingw_spdx "")
set(mingw_debian "")
set(mingw_parrafo "")

# The map's absolute paths, outside the build tree (the program's own objects and archives):
# the archives in "Archive member included ...", one member a line starting at the first
# column as "archive(member)", and the objects of its LOAD lines.
# What each gave, by its real path: an archive its count of members, an object itself.
# (Read as UTF-8: a path with a letter beyond ASCII, a home folder /home/josé, is one line.)
file(STRINGS "${MAPA}" lineas ENCODING UTF-8)
set(en_miembros NO)
set(bsd NO)
set(archivos "")
foreach(linea IN LISTS lineas)
  if(linea MATCHES "^Archive member included")
    set(en_miembros YES)
    continue()
  elseif(linea MATCHES "^[A-Z][a-z]* [A-Za-z ]+$")
    # The next heading ("Discarded input sections", "Memory Configuration").
    set(en_miembros NO)
  endif()
  if(en_miembros AND linea MATCHES "^(/[^(]+\\.a)\\(([^)]+)\\)")
    set(archivo "${CMAKE_MATCH_1}")
    if(CMAKE_MATCH_2 STREQUAL "prof-freq.o" AND archivo MATCHES "/libc\\.a$")
      set(bsd YES)
    endif()
  elseif(linea MATCHES "^LOAD (/.*\\.o(bj)?)$")
    set(archivo "${CMAKE_MATCH_1}")
  else()
    continue()
  endif()
  if(NOT DEFINED real_${archivo})
    get_filename_component(real_${archivo} "${archivo}" REALPATH)
  endif()
  set(archivo "${real_${archivo}}")
  cmake_path(IS_PREFIX ARBOL "${archivo}" NORMALIZE propio)
  # (Built with link-time optimisation, the program's own code is linked from what GCC
  # writes to its temporary folder: its partitions, ccXXXXXX.ltrans<N>.ltrans.o, and their
  # debugging information, ccXXXXXX.debug.temp.o.)
  if(propio OR archivo MATCHES "/cc[A-Za-z0-9]+\\.(ltrans[0-9]+\\.ltrans|debug\\.temp)\\.o$")
    continue()
  endif()
  string(MAKE_C_IDENTIFIER "${archivo}" clave)
  if(NOT DEFINED miembros_${clave})
    set(miembros_${clave} 0)
    list(APPEND archivos "${archivo}")
  endif()
  math(EXPR miembros_${clave} "${miembros_${clave}} + 1")
endforeach()
if(NOT archivos)
  message(FATAL_ERROR "${MAPA} names no library linked in: is it a map of the linker's?")
endif()

# The packages of a glibc fetched: each one's name, version, source and source version, and
# the files it holds.
if(GLIBC)
  get_filename_component(GLIBC "${GLIBC}" REALPATH)
  file(STRINGS "${GLIBC}/paquetes" registro)
  foreach(linea IN LISTS registro)
    string(REPLACE " " ";" campos "${linea}")
    list(GET campos 0 paquete)
    string(MAKE_C_IDENTIFIER "${paquete}" clave)
    set(registro_${clave} "${campos}")
    file(STRINGS "${GLIBC}/${paquete}.lista" lista_${clave})
    list(APPEND paquetes_del_glibc "${paquete}")
  endforeach()
endif()

# Each file's package, and what it gave it.
set(paquetes "")
foreach(archivo IN LISTS archivos)
  set(fallo 1)
  if(GLIBC)
    cmake_path(IS_PREFIX GLIBC "${archivo}" NORMALIZE del_glibc)
    if(del_glibc)
      file(RELATIVE_PATH relativa "${GLIBC}/raiz" "${archivo}")
      foreach(paquete IN LISTS paquetes_del_glibc)
        string(MAKE_C_IDENTIFIER "${paquete}" clave)
        list(FIND lista_${clave} "./${relativa}" donde)
        if(NOT donde EQUAL -1)
          set(duenio "${paquete}")
          set(fallo 0)
          break()
        endif()
      endforeach()
    endif()
  endif()
  if(fallo)
    execute_process(COMMAND ${PILA_DPKG_QUERY} -S "${archivo}" OUTPUT_VARIABLE duenio RESULT_VARIABLE fallo ERROR_QUIET)
  endif()
  if(fallo)
    # dpkg knows a file of a merged /usr by the path its package gave it.
    string(REGEX REPLACE "^/usr" "" sin_usr "${archivo}")
    execute_process(COMMAND ${PILA_DPKG_QUERY} -S "${sin_usr}" OUTPUT_VARIABLE duenio RESULT_VARIABLE fallo ERROR_QUIET)
  endif()
  if(fallo)
    message(FATAL_ERROR "no Debian package holds ${archivo}, which is linked into the program: "
                        "its notice cannot be given")
  endif()
  string(REGEX REPLACE "[:,].*" "" paquete "${duenio}")
  string(MAKE_C_IDENTIFIER "${paquete}" clave_del_paquete)
  get_filename_component(nombre "${archivo}" NAME)
  string(MAKE_C_IDENTIFIER "${archivo}" clave)
  if(NOT archivo MATCHES "\\.a$")
    list(APPEND dio_${clave_del_paquete} "${nombre}")
  elseif(miembros_${clave} EQUAL 1)
    list(APPEND dio_${clave_del_paquete} "1 member of ${nombre}")
  else()
    list(APPEND dio_${clave_del_paquete} "${miembros_${clave}} members of ${nombre}")
  endif()
  list(APPEND paquetes "${paquete}")
endforeach()
list(REMOVE_DUPLICATES paquetes)

# Each package's kind, notice and version, in the order of the table.
set(avisos "pila=${FUENTE}/LICENSE")
set(nombres "")
set(spdx "MIT")
set(debian_licencia "Expat")
set(parrafos "")
set(comentario "")
set(glibc_usada "")
foreach(tipo IN LISTS tipos)
  set(tiene NO)
  set(copyrights "")
  foreach(paquete IN LISTS paquetes)
    if(NOT paquete MATCHES "${${tipo}_paquete}")
      continue()
    endif()
    set(tiene YES)
    string(MAKE_C_IDENTIFIER "${paquete}" clave)
    set(tipo_de_${clave} ${tipo})
    # Its copyright file: a -dev package's is often its run-time package's. Packages of one
    # source often share theirs (libgcc-12-dev's and libstdc++-12-dev's are gcc-12-base's),
    # given once for all they gave.
    string(REPLACE "-dev" "" ejecucion "${paquete}")
    set(docs /usr/share/doc)
    if(DEFINED registro_${clave})
      set(docs "${GLIBC}/raiz/usr/share/doc")
    endif()
    set(copyright "")
    foreach(candidato ${paquete} ${ejecucion})
      if(EXISTS ${docs}/${candidato}/copyright)
        get_filename_component(copyright ${docs}/${candidato}/copyright REALPATH)
        break()
      endif()
    endforeach()
    if(NOT copyright)
      message(FATAL_ERROR "${paquete}, linked into the program, has no copyright file: its notice cannot be given")
    endif()
    if(DEFINED registro_${clave})
      list(GET registro_${clave} 1 version_del_paquete)
      list(GET registro_${clave} 2 fuente)
      list(GET registro_${clave} 3 version_de_la_fuente)
      set(campos "${version_del_paquete}|${fuente} ${version_de_la_fuente}|")
    else()
      execute_process(COMMAND ${PILA_DPKG_QUERY} -W "-f=\${Version}|\${source:Package} \${source:Version}|\${Built-Using}" ${paquete}
                      OUTPUT_VARIABLE campos)
    endif()
    string(REGEX MATCH "^([^|]*)\\|([^|]*)\\|(.*)$" campos "${campos}")
    set(version_del_paquete "${CMAKE_MATCH_1}")
    set(fuente "${CMAKE_MATCH_2}")
    set(construido "${CMAKE_MATCH_3}")
    list(JOIN dio_${clave} ", " dio)
    string(MAKE_C_IDENTIFIER "${copyright}" clave_del_copyright)
    if(NOT DEFINED dieron_${clave_del_copyright})
      list(APPEND copyrights "${copyright}")
    endif()
    list(APPEND dieron_${clave_del_copyright} "${dio}, from ${paquete} ${version_del_paquete}")
    # The glibc by its Debian source version: the package's own source where that is glibc,
    # else (a cross libc, built from cross-toolchain-base) the glibc its Built-Using names.
    if(tipo STREQUAL glibc)
      if(fuente MATCHES "^glibc (.+)$")
        set(glibc_usada "glibc (= ${CMAKE_MATCH_1})")
      elseif(construido MATCHES "glibc \\(= ([^)]+)\\)")
        set(glibc_usada "glibc (= ${CMAKE_MATCH_1})")
        string(REGEX REPLACE " .*" "" fuente_cruzada "${fuente}")
      endif()
    endif()
  endforeach()
  foreach(copyright IN LISTS copyrights)
    string(MAKE_C_IDENTIFIER "${copyright}" clave_del_copyright)
    list(JOIN dieron_${clave_del_copyright} ", and " dieron)
    list(APPEND avisos "${${tipo}_nombre}, under ${${tipo}_licencia}: ${dieron}=${copyright}")
    file(READ "${copyright}" contenido)
    # Named by its path on a Debian system, where a glibc fetched would have it: not the
    # build tree's, which another build has elsewhere.
    set(mostrado "${copyright}")
    if(GLIBC)
      cmake_path(IS_PREFIX GLIBC "${copyright}" NORMALIZE del_glibc)
      if(del_glibc)
        file(RELATIVE_PATH mostrado "${GLIBC}/raiz" "${copyright}")
        set(mostrado "/${mostrado}")
      endif()
    endif()
    string(APPEND comentario "\n\n==== ${mostrado}, for ${dieron}\n\n${contenido}")
  endforeach()
  if(tiene)
    list(APPEND nombres "${${tipo}_nombre}")
    string(APPEND spdx " AND ${${tipo}_spdx}")
    string(APPEND debian_licencia " and ${${tipo}_debian}")
    if(${tipo}_parrafo)
      string(REPLACE "\n" "\n " parrafo "${${tipo}_parrafo}")
      string(APPEND parrafos "\nLicense: ${${tipo}_debian}\n ${parrafo}\n")
    endif()
  endif()
  # glibc's profiling frequency (prof-freq.o), from 4.4BSD, is under the BSD licence that
  # glibc's copyright file gives for it, whose text Debian keeps (its conditions, from the
  # line that starts them).
  if(tipo STREQUAL glibc AND tiene AND bsd)
    string(APPEND spdx " AND BSD-3-Clause")
    string(APPEND debian_licencia " and BSD-3-clause")
    file(READ /usr/share/common-licenses/BSD bsd_texto)
    string(REGEX REPLACE "^.*\n(Redistribution and use)" "\\1" bsd_texto "${bsd_texto}")
    TextoDeCampo("${bsd_texto}" bsd_texto)
    string(APPEND parrafos "\nLicense: BSD-3-clause\n ${bsd_texto}\n")
    set(bsd_leido /usr/share/common-licenses/BSD)
  endif()
endforeach()
foreach(paquete IN LISTS paquetes)
  string(MAKE_C_IDENTIFIER "${paquete}" clave)
  if(NOT tipo_de_${clave})
    list(JOIN dio_${clave} ", " dio)
    message(FATAL_ERROR "${paquete} gave the program ${dio}, and cmake/avisos.cmake does not know what "
                        "it is nor its licence: add it to the table there")
  endif()
endforeach()

list(JOIN nombres ", " enlazadas)
if(SISTEMA STREQUAL windows)
  set(CABECERA "The licences of what pila.exe is made of: its own, and those of the libraries linked into it (${enlazadas}), as the linker's map of it shows.")
else()
  set(publicadas "pila's sources are published with each of its releases, as pila-${VERSION}.tar.gz beside the packages, so that anyone can link the program again against another GNU C Library: unpack them and build as their README says.")
  # Where the glibc's own source is: beside the packages, unless the program holds the cross
  # compiler's copy (ORIGEN_DEL_GLIBC "cruzada", a platform Debian's release lacks).
  string(REGEX REPLACE "^glibc \\(= (.*)\\)$" "\\1" version_glibc "${glibc_usada}")
  string(REGEX REPLACE "^[0-9]+:" "" archivo_glibc "${version_glibc}")
  if(ORIGEN_DEL_GLIBC STREQUAL "cruzada")
    string(APPEND publicadas " The GNU C Library linked in is the copy of Debian's cross compiler packages, built from Debian's source package glibc ${version_glibc}, which Debian keeps in its archive as the source its ${fuente_cruzada} was built with.")
  elseif(glibc_usada)
    string(APPEND publicadas " The source of the GNU C Library linked in, Debian's source package glibc ${version_glibc}, is published beside the packages in the same release, as glibc_${archivo_glibc}.dsc and the files it names.")
  endif()
  set(CABECERA "The licences of what the program pila is made of: its own, and those of the libraries linked into it statically (${enlazadas}), as the linker's map of it shows. ${publicadas}")
endif()
set(DESTINO "${ARBOL}/licencias.txt")
set(LEIDOS "${ARBOL}/avisos-leidos")
set(AVISOS "${avisos}")
include(${CMAKE_CURRENT_LIST_DIR}/licencias.cmake)
if(bsd_leido)
  file(APPEND "${LEIDOS}" "${bsd_leido}\n")
endif()
if(NOT SISTEMA STREQUAL linux)
  return()
endif()
file(WRITE "${ARBOL}/licencia-spdx" "${spdx}\n")
file(WRITE "${ARBOL}/built-using" "${glibc_usada}\n")

file(READ "${FUENTE}/LICENSE" licencia)
string(REGEX REPLACE "^[^\n]*\n\n[^\n]*\n\n" "" licencia "${licencia}")
TextoDeCampo("${licencia}" licencia)
TextoDeCampo("The program is linked statically with what follows: ${enlazadas}. ${publicadas} Their notices follow.${comentario}" comentario)
file(WRITE "${ARBOL}/debian/copyright"
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: pila
Upstream-Contact: ${MANTENEDOR}

Files: *
Copyright: 2026 The pila developers
License: Expat
 ${licencia}

Files: usr/bin/pila
Copyright: 2026 The pila developers, and the authors of what is linked into it, as
 their notices below say
License: ${debian_licencia}
Comment: ${comentario}
${parrafos}")

cmake_minimum_required(VERSION 3.25)
# Dates the files that carry a date, at every build: the manual page, and the time stamps
# of the packages (the file `fecha`, read when they are made); with -DCAMBIOS=ON, for the
# packages, writes the Debian and RPM changelogs from CHANGELOG.md instead, each entry with
# its own day. The build's time is the one time of the sources: SOURCE_DATE_EPOCH where it
# is set (a whole number of seconds, or the build stops), else the last commit's time, else
# the time an archive of the sources recorded of its commit; only a tree with none of these
# takes the clock, and is not reproducible.
#   cmake -DFUENTE=<sources> -DARBOL=<build tree> -DVERSION=<version>
#         -DMANTENEDOR=<maintainer> -DCASILLAS=<the stack's slots> [-DCAMBIOS=ON] -P fechar.cmake
set(fecha "$ENV{SOURCE_DATE_EPOCH}")
if(NOT fecha STREQUAL "" AND NOT fecha MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH is '${fecha}', not a time in seconds since the epoch")
endif()
if(fecha STREQUAL "" AND EXISTS "${FUENTE}/.git")
  execute_process(COMMAND git -C "${FUENTE}" log -1 --format=%ct
                  OUTPUT_VARIABLE fecha OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(NOT fecha MATCHES "^[0-9]+$" AND EXISTS "${FUENTE}/.fecha-de-las-fuentes")
  file(STRINGS "${FUENTE}/.fecha-de-las-fuentes" fecha LIMIT_COUNT 1)
endif()
if(NOT fecha MATCHES "^[0-9]+$")
  string(TIMESTAMP fecha "%s" UTC)
endif()

# Each file is written only where what it holds changes, so that a build with nothing
# changed touches nothing, and what is made from these files is not made again.
function(EscribirSiCambia ruta contenido)
  if(EXISTS "${ruta}")
    file(READ "${ruta}" antes)
    if(antes STREQUAL contenido)
      return()
    endif()
  endif()
  file(WRITE "${ruta}" "${contenido}")
endfunction()

if(NOT CAMBIOS)
  # The manual page's day: string(TIMESTAMP) gives the time of SOURCE_DATE_EPOCH.
  set(ENV{SOURCE_DATE_EPOCH} "${fecha}")
  string(TIMESTAMP FECHA "%Y-%m-%d" UTC)
  set(PROJECT_VERSION "${VERSION}")
  set(PILA_MANTENEDOR "${MANTENEDOR}")
  set(PILA_CASILLAS "${CASILLAS}")
  # configure_file leaves a file whose text would not change as it is.
  configure_file("${FUENTE}/man/pila.1.in" "${ARBOL}/pila.1" @ONLY)
  EscribirSiCambia("${ARBOL}/fecha" "${fecha}\n")
  return()
endif()

# The changelogs, from CHANGELOG.md: each "## VERSION (YYYY-MM-DD)" and its items ("- "
# and the lines indented under them) make one entry of each, dated with its own day, at
# midnight UTC, the names of days and months in English. The version being built must have
# its entry.
function(Fechar dia formato variable)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C date -u -d "${dia}" "+${formato}"
                  OUTPUT_VARIABLE texto OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE fallo)
  if(fallo OR texto STREQUAL "")
    message(FATAL_ERROR "CHANGELOG.md: date cannot read the day ${dia}")
  endif()
  set(${variable} "${texto}" PARENT_SCOPE)
endfunction()
file(READ "${FUENTE}/CHANGELOG.md" cambios)
string(REGEX MATCHALL "\n## [^\n]+(\n+(- |  )[^\n]*)+" entradas "\n${cambios}")
set(debian "")
set(rpm "")
set(versiones "")
foreach(entrada ${entradas})
  if(NOT entrada MATCHES "^\n## ([0-9][0-9.]*) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)\n+(.*)$")
    message(FATAL_ERROR "CHANGELOG.md: an entry's heading is not \"## VERSION (YYYY-MM-DD)\": ${entrada}")
  endif()
  set(version "${CMAKE_MATCH_1}")
  set(dia "${CMAKE_MATCH_2}")
  set(cuerpo "${CMAKE_MATCH_3}")
  list(APPEND versiones ${version})
  Fechar(${dia} "%a, %d %b %Y %H:%M:%S +0000" entrada_debian)
  Fechar(${dia} "%a %b %d %Y" entrada_rpm)
  string(REGEX REPLACE "\n+$" "" cuerpo "${cuerpo}")
  string(REGEX REPLACE "(^|\n)- " "\\1  * " items_debian "${cuerpo}")
  string(REGEX REPLACE "\n  ([^ *])" "\n    \\1" items_debian "${items_debian}")
  string(APPEND debian "pila (${version}) unstable; urgency=medium\n\n${items_debian}\n\n -- ${MANTENEDOR}  ${entrada_debian}\n\n")
  string(APPEND rpm "* ${entrada_rpm} ${MANTENEDOR} - ${version}-1\n${cuerpo}\n\n")
endforeach()
if(NOT VERSION IN_LIST versiones)
  message(FATAL_ERROR "CHANGELOG.md has no entry for version ${VERSION}: add one, with its day")
endif()
string(REGEX REPLACE "\n+$" "\n" debian "${debian}")
string(REGEX REPLACE "\n+$" "\n" rpm "${rpm}")
EscribirSiCambia("${ARBOL}/debian/changelog" "${debian}")
EscribirSiCambia("${ARBOL}/rpm/changelog" "${rpm}")

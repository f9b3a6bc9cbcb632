cmake_minimum_required(VERSION 3.25)
# Dates the files that carry a date, at every build: the manual page, and the time stamps
# of the packages (the file `fecha`, read when they are made); and writes the Debian and RPM
# changelogs from CHANGELOG.md, each entry with its own day. The build's time is the one
# time of the sources: SOURCE_DATE_EPOCH where it is set, else the
# last commit's time, else the time an archive of the sources recorded of its commit; only
# a tree with none of these takes the clock, and is not reproducible.
#   cmake -DFUENTE=<sources> -DARBOL=<build tree> -DVERSION=<version>
#         -DMANTENEDOR=<maintainer> -P fechar.cmake
set(fecha "$ENV{SOURCE_DATE_EPOCH}")
if(NOT fecha MATCHES "^[0-9]+$" AND EXISTS "${FUENTE}/.git")
  execute_process(COMMAND git -C "${FUENTE}" log -1 --format=%ct
                  OUTPUT_VARIABLE fecha OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(NOT fecha MATCHES "^[0-9]+$" AND EXISTS "${FUENTE}/.fecha-de-las-fuentes")
  file(STRINGS "${FUENTE}/.fecha-de-las-fuentes" fecha LIMIT_COUNT 1)
endif()
if(NOT fecha MATCHES "^[0-9]+$")
  string(TIMESTAMP fecha "%s" UTC)
endif()

# A time (seconds since the epoch) as each file writes it: `prefijo`_DIA (2026-12-22, the
# manual page's), `prefijo`_DEBIAN (Tue, 22 Dec 2026 00:00:00 +0000) and `prefijo`_RPM
# (Tue Dec 22 2026). string(TIMESTAMP) gives the time of SOURCE_DATE_EPOCH when that is
# set. The names of days and months are English whatever the locale.
function(Fechar segundos prefijo)
  set(antes "$ENV{SOURCE_DATE_EPOCH}")
  set(ENV{SOURCE_DATE_EPOCH} "${segundos}")
  string(TIMESTAMP dia_iso "%Y-%m-%d" UTC)
  string(TIMESTAMP dia "%w" UTC)
  string(TIMESTAMP mes "%m" UTC)
  string(TIMESTAMP resto "%Y %H:%M:%S" UTC)
  string(TIMESTAMP dia_del_mes "%d" UTC)
  string(TIMESTAMP anio "%Y" UTC)
  set(ENV{SOURCE_DATE_EPOCH} "${antes}")
  set(dias Sun Mon Tue Wed Thu Fri Sat)
  set(meses Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET dias ${dia} dia)
  math(EXPR mes "${mes} - 1")
  list(GET meses ${mes} mes)
  set(${prefijo}_DIA "${dia_iso}" PARENT_SCOPE)
  set(${prefijo}_DEBIAN "${dia}, ${dia_del_mes} ${mes} ${resto} +0000" PARENT_SCOPE)
  set(${prefijo}_RPM "${dia} ${mes} ${dia_del_mes} ${anio}" PARENT_SCOPE)
endfunction()
Fechar(${fecha} FECHA)
set(FECHA "${FECHA_DIA}")

# The changelogs, from CHANGELOG.md: each "## VERSION (YYYY-MM-DD)" and its items ("- "
# and the lines indented under them) make one entry of each, dated with its own day, at
# midnight UTC. The version being built must have its entry.
file(READ "${FUENTE}/CHANGELOG.md" cambios)
string(REGEX MATCHALL "\n## [^\n]+(\n+(- |  )[^\n]*)+" entradas "\n${cambios}")
set(debian "")
set(rpm "")
set(versiones "")
foreach(entrada ${entradas})
  if(NOT entrada MATCHES "^\n## ([0-9][0-9.]*) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)\n+(.*)$")
    message(FATAL_ERROR "CHANGELOG.md: an entry's heading is not \"## VERSION (YYYY-MM-DD)\": ${entrada}")
  endif()
  set(version "${CMAKE_MATCH_1}")
  set(y "${CMAKE_MATCH_2}")
  set(m "${CMAKE_MATCH_3}")
  set(d "${CMAKE_MATCH_4}")
  set(cuerpo "${CMAKE_MATCH_5}")
  list(APPEND versiones ${version})
  # Days since the epoch of a Gregorian date (the civil-from-days method, years after 0).
  math(EXPR m "${m} + 0")
  math(EXPR d "${d} + 0")
  if(m LESS_EQUAL 2)
    math(EXPR y "${y} - 1")
    math(EXPR m "${m} + 9")
  else()
    math(EXPR m "${m} - 3")
  endif()
  math(EXPR era "${y} / 400")
  math(EXPR anio_de_era "${y} - ${era} * 400")
  math(EXPR dia_del_anio "(153 * ${m} + 2) / 5 + ${d} - 1")
  math(EXPR dia_de_era "${anio_de_era} * 365 + ${anio_de_era} / 4 - ${anio_de_era} / 100 + ${dia_del_anio}")
  math(EXPR segundos "(${era} * 146097 + ${dia_de_era} - 719468) * 86400")
  Fechar(${segundos} ENTRADA)
  string(REGEX REPLACE "\n+$" "" cuerpo "${cuerpo}")
  string(REGEX REPLACE "(^|\n)- " "\\1  * " items_debian "${cuerpo}")
  string(REGEX REPLACE "\n  ([^ *])" "\n    \\1" items_debian "${items_debian}")
  string(APPEND debian "pila (${version}) unstable; urgency=medium\n\n${items_debian}\n\n -- ${MANTENEDOR}  ${ENTRADA_DEBIAN}\n\n")
  string(APPEND rpm "* ${ENTRADA_RPM} ${MANTENEDOR} - ${version}-1\n${cuerpo}\n\n")
endforeach()
if(NOT VERSION IN_LIST versiones)
  message(FATAL_ERROR "CHANGELOG.md has no entry for version ${VERSION}: add one, with its day")
endif()
string(REGEX REPLACE "\n+$" "\n" debian "${debian}")
string(REGEX REPLACE "\n+$" "\n" rpm "${rpm}")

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
EscribirSiCambia("${ARBOL}/debian/changelog" "${debian}")
EscribirSiCambia("${ARBOL}/rpm/changelog" "${rpm}")
set(PROJECT_VERSION "${VERSION}")
set(PILA_MANTENEDOR "${MANTENEDOR}")
# configure_file leaves a file whose text would not change as it is.
configure_file("${FUENTE}/man/pila.1.in" "${ARBOL}/pila.1" @ONLY)
EscribirSiCambia("${ARBOL}/fecha" "${fecha}\n")

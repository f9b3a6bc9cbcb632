# Dates the files that carry a date, at every build: the manual page and the Debian and
# RPM changelogs, and the time stamps of the packages (the file `fecha`, read when they are
# made). All take the one time of the sources: SOURCE_DATE_EPOCH where it is set, else the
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

# string(TIMESTAMP) gives the time of SOURCE_DATE_EPOCH when that is set. The names of
# days and months are English whatever the locale.
set(ENV{SOURCE_DATE_EPOCH} "${fecha}")
string(TIMESTAMP FECHA "%Y-%m-%d" UTC)
string(TIMESTAMP dia "%w" UTC)
string(TIMESTAMP mes "%m" UTC)
string(TIMESTAMP resto "%Y %H:%M:%S" UTC)
string(TIMESTAMP dia_del_mes "%d" UTC)
set(dias Sun Mon Tue Wed Thu Fri Sat)
set(meses Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(GET dias ${dia} dia)
math(EXPR mes "${mes} - 1")
list(GET meses ${mes} mes)
set(FECHA_DEL_CHANGELOG "${dia}, ${dia_del_mes} ${mes} ${resto} +0000")
string(TIMESTAMP anio "%Y" UTC)
set(FECHA_RPM "${dia} ${mes} ${dia_del_mes} ${anio}")

set(PROJECT_VERSION "${VERSION}")
set(PILA_MANTENEDOR "${MANTENEDOR}")
configure_file("${FUENTE}/man/pila.1.in" "${ARBOL}/pila.1" @ONLY)
configure_file("${CMAKE_CURRENT_LIST_DIR}/changelog.in" "${ARBOL}/debian/changelog" @ONLY)
configure_file("${CMAKE_CURRENT_LIST_DIR}/changelog-rpm.in" "${ARBOL}/rpm/changelog" @ONLY)
file(WRITE "${ARBOL}/fecha" "${fecha}\n")

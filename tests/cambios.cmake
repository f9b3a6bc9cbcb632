# The changelogs come from CHANGELOG.md, one entry per version with its own day: a version
# bump adds an entry and leaves the older ones as they were; a version with no entry is an
# error. A SOURCE_DATE_EPOCH that is not a number of seconds stops the dating.
#   cmake -DFUENTE=<sources> -DDESTINO=<folder> -P cambios.cmake
file(REMOVE_RECURSE "${DESTINO}")
file(MAKE_DIRECTORY "${DESTINO}/fuente/man" "${DESTINO}/arbol/debian" "${DESTINO}/arbol/rpm")
file(COPY "${FUENTE}/man/pila.1.in" DESTINATION "${DESTINO}/fuente/man")
file(WRITE "${DESTINO}/fuente/CHANGELOG.md" "# Changes

Some words before the entries.

## 1.1.0 (2027-03-01)

- Pushes past the top say so.
- A second item, on two lines
  of text.

## 1.0.0 (2026-12-22)

- First release.
")
function(Fechar version)
  set(epoca 1800000000)
  if(ARGN)
    set(epoca "${ARGN}")
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${epoca}
            ${CMAKE_COMMAND} -DFUENTE=${DESTINO}/fuente -DARBOL=${DESTINO}/arbol -DVERSION=${version}
            "-DMANTENEDOR=Ana <ana@example.net>" -DCAMBIOS=ON -P ${FUENTE}/cmake/fechar.cmake
    RESULT_VARIABLE fallo OUTPUT_VARIABLE salida ERROR_VARIABLE salida)
  set(fallo "${fallo}" PARENT_SCOPE)
  set(salida "${salida}" PARENT_SCOPE)
endfunction()

Fechar(1.1.0)
if(fallo)
  message(FATAL_ERROR "fechar.cmake failed: ${salida}")
endif()
set(debian "pila (1.1.0) unstable; urgency=medium

  * Pushes past the top say so.
  * A second item, on two lines
    of text.

 -- Ana <ana@example.net>  Mon, 01 Mar 2027 00:00:00 +0000

pila (1.0.0) unstable; urgency=medium

  * First release.

 -- Ana <ana@example.net>  Tue, 22 Dec 2026 00:00:00 +0000
")
set(rpm "* Mon Mar 01 2027 Ana <ana@example.net> - 1.1.0-1
- Pushes past the top say so.
- A second item, on two lines
  of text.

* Tue Dec 22 2026 Ana <ana@example.net> - 1.0.0-1
- First release.
")
file(READ "${DESTINO}/arbol/debian/changelog" hecho)
if(NOT hecho STREQUAL debian)
  message(FATAL_ERROR "the Debian changelog is:\n${hecho}\nexpected:\n${debian}")
endif()
file(READ "${DESTINO}/arbol/rpm/changelog" hecho)
if(NOT hecho STREQUAL rpm)
  message(FATAL_ERROR "the RPM changelog is:\n${hecho}\nexpected:\n${rpm}")
endif()

Fechar(1.2.0)
if(NOT fallo OR NOT salida MATCHES "CHANGELOG.md has no entry for version 1.2.0")
  message(FATAL_ERROR "a version with no entry did not fail as it must: ${fallo} ${salida}")
endif()

Fechar(1.1.0 2026-12-01)
if(NOT fallo OR NOT salida MATCHES "SOURCE_DATE_EPOCH is '2026-12-01', not a time in seconds")
  message(FATAL_ERROR "a SOURCE_DATE_EPOCH of 2026-12-01 did not stop the dating: ${fallo} ${salida}")
endif()

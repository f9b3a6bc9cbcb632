# Installs a build tree into a fresh DESTDIR under a prefix of its own, checks that the
# program, its manual page and the licence land there, and runs one golden transcript with the
# installed program.
#   cmake -DARBOL=<build tree> -DDESTINO=<folder> -DPRUEBA=<programa_test> -P instalacion.cmake
include(${CMAKE_CURRENT_LIST_DIR}/recorrido.cmake)

file(REMOVE_RECURSE "${DESTINO}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env "DESTDIR=${DESTINO}" ${CMAKE_COMMAND} --install "${ARBOL}" --prefix /opt/pila
  RESULT_VARIABLE fallo)
if(fallo)
  message(FATAL_ERROR "cmake --install failed: ${fallo}")
endif()

file(GLOB_RECURSE instalados RELATIVE "${DESTINO}" "${DESTINO}/*")
list(SORT instalados)
set(esperados opt/pila/bin/pila opt/pila/share/doc/pila/LICENSE opt/pila/share/man/man1/pila.1)
if(NOT instalados STREQUAL esperados)
  message(FATAL_ERROR "installed: ${instalados}\nexpected: ${esperados}")
endif()

CorrerTranscripciones("${DESTINO}/opt/pila/bin/pila" test recorrido)

# Runs the process suite of a native build tree against a program built for another
# platform, through the command that runs it there, expecting the error numbers that a
# program built for that platform (ERRORES) prints there.
#   cmake -DARNES=<native build tree> -DPROGRAMA=<program> [-DERRORES=<errores program>]
#         -DEMULADOR=<command, words separated by '|'> -DPLATAFORMA=<name>
#         [-DFILTRO=<a regular expression of the rows to run>] -P plataforma.cmake
# Windows reports GetLastError()'s numbers, which the suite knows: it has no ERRORES.
if(NOT EXISTS "${ARNES}/tests/programa_test")
  message(FATAL_ERROR "no process suite built in ${ARNES}")
endif()

if(ERRORES)
  string(REPLACE "|" ";" emulador "${EMULADOR}")
  execute_process(COMMAND ${emulador} "${ERRORES}" OUTPUT_VARIABLE errores
                  OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE fallo)
  if(fallo OR NOT errores MATCHES "^ENOSPC=[0-9]+ ")
    message(FATAL_ERROR "${ERRORES} did not tell the platform's error numbers: ${fallo} ${errores}")
  endif()
  message(STATUS "${PLATAFORMA}'s error numbers: ${errores}")
  set(ENV{PILA_ERRORES} "${errores}")
endif()

set(ENV{PILA_PROGRAMA} "${PROGRAMA}")
set(ENV{PILA_EMULADOR} "${EMULADOR}")
set(ENV{PILA_PLATAFORMA} "${PLATAFORMA}")
set(filas "")
if(FILTRO)
  set(filas --tests-regex "${FILTRO}")
endif()
execute_process(
  COMMAND ${CMAKE_CTEST_COMMAND} --test-dir "${ARNES}" --label-regex "^proceso$" ${filas}
          --output-on-failure --no-tests=error
  RESULT_VARIABLE fallo)
if(fallo)
  message(FATAL_ERROR "the process suite failed against ${PROGRAMA} (${PLATAFORMA})")
endif()

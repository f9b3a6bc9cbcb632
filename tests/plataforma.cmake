# Runs the process suite of a native build tree against a program built for another
# platform, through the command that runs it there.
#   cmake -DARNES=<native build tree> -DPROGRAMA=<program> -DEMULADOR=<command, words
#         separated by '|'> -DPLATAFORMA=<name> -P plataforma.cmake
if(NOT EXISTS "${ARNES}/tests/programa_test")
  message(FATAL_ERROR "no process suite built in ${ARNES}: run 'cmake --workflow --preset test' first")
endif()
set(ENV{PILA_PROGRAMA} "${PROGRAMA}")
set(ENV{PILA_EMULADOR} "${EMULADOR}")
set(ENV{PILA_PLATAFORMA} "${PLATAFORMA}")
# An emulator starts slowly and runs slowly: every deadline is ten times as long.
set(ENV{PILA_ESCALA_DE_PLAZOS} 10)
execute_process(
  COMMAND ${CMAKE_CTEST_COMMAND} --test-dir "${ARNES}" --label-regex "^proceso$"
          --output-on-failure --no-tests=error --parallel 4
  RESULT_VARIABLE fallo)
if(fallo)
  message(FATAL_ERROR "the process suite failed against ${PROGRAMA} (${PLATAFORMA})")
endif()

# Builds the native tree whose process suite the cross-built trees run, so that the suite
# they run is the one of the sources as they stand; configures it first with the preset
# test where it is not yet.
#   cmake -DFUENTE=<sources> -DARNES=<native build tree> -P arnes.cmake
# One build of it at a time: the cross-built trees are tested side by side.
file(MAKE_DIRECTORY "${ARNES}")
file(LOCK "${ARNES}" DIRECTORY GUARD PROCESS TIMEOUT 900 RESULT_VARIABLE bloqueo)
if(bloqueo)
  message(FATAL_ERROR "${ARNES} could not be locked: ${bloqueo}")
endif()
if(NOT EXISTS "${ARNES}/CMakeCache.txt")
  if(NOT ARNES STREQUAL "${FUENTE}/build/test")
    message(FATAL_ERROR "${ARNES} is not a configured build tree")
  endif()
  message(STATUS "configuring ${ARNES} with the preset test")
  execute_process(COMMAND ${CMAKE_COMMAND} --preset test WORKING_DIRECTORY "${FUENTE}"
                  OUTPUT_QUIET RESULT_VARIABLE fallo)
  if(fallo)
    message(FATAL_ERROR "configuring ${ARNES} failed")
  endif()
endif()
message(STATUS "building the process suite in ${ARNES}")
execute_process(COMMAND ${CMAKE_COMMAND} --build "${ARNES}" --target programa_test
                OUTPUT_QUIET RESULT_VARIABLE fallo)
if(fallo)
  message(FATAL_ERROR "building the process suite in ${ARNES} failed")
endif()

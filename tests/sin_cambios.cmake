# A build with nothing changed touches no file: the tree is built again, and no file in it
# (but ctest's own records) may be newer than before. Built once first: the build after the
# one that compiled a file writes down what the compiler said that file depends on.
#   cmake -DARBOL=<build tree> -P sin_cambios.cmake
execute_process(COMMAND ${CMAKE_COMMAND} --build "${ARBOL}" RESULT_VARIABLE fallo OUTPUT_VARIABLE salida ERROR_VARIABLE salida)
if(fallo)
  message(FATAL_ERROR "the build failed:\n${salida}")
endif()
file(MAKE_DIRECTORY "${ARBOL}/Testing")
set(marca "${ARBOL}/Testing/sin_cambios.marca")
file(TOUCH "${marca}")
# Past the file system's resolution of times, so that a file written now is newer.
execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1.1)
execute_process(COMMAND ${CMAKE_COMMAND} --build "${ARBOL}" RESULT_VARIABLE fallo OUTPUT_VARIABLE salida ERROR_VARIABLE salida)
if(fallo)
  message(FATAL_ERROR "the build failed:\n${salida}")
endif()
# A file is rewritten when its time is after the mark's, in whole seconds (IS_NEWER_THAN is
# also true of equal times: a file written in the mark's own tick is not rewritten).
file(TIMESTAMP "${marca}" tiempo_de_la_marca "%s" UTC)
cmake_policy(SET CMP0009 NEW)
file(GLOB_RECURSE archivos LIST_DIRECTORIES false "${ARBOL}/*")
set(escritos "")
foreach(archivo ${archivos})
  file(TIMESTAMP "${archivo}" tiempo "%s" UTC)
  if(archivo MATCHES "^${ARBOL}/Testing/" OR tiempo STREQUAL "" OR NOT tiempo GREATER tiempo_de_la_marca)
    continue()
  endif()
  file(RELATIVE_PATH archivo "${ARBOL}" "${archivo}")
  list(APPEND escritos "${archivo}")
endforeach()
if(escritos)
  string(REPLACE ";" "\n  " escritos "${escritos}")
  message(FATAL_ERROR "a build with nothing changed wrote:\n  ${escritos}")
endif()

# A build with nothing changed touches no file: the tree is built again, and no file in it
# (but ctest's own records) may be newer than before.
#   cmake -DARBOL=<build tree> -P sin_cambios.cmake
set(marca "${ARBOL}/Testing/sin_cambios.marca")
file(TOUCH "${marca}")
# Past the file system's resolution of times, so that a file written now is newer.
execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1.1)
execute_process(COMMAND ${CMAKE_COMMAND} --build "${ARBOL}" RESULT_VARIABLE fallo OUTPUT_VARIABLE salida ERROR_VARIABLE salida)
if(fallo)
  message(FATAL_ERROR "the build failed:\n${salida}")
endif()
file(GLOB_RECURSE archivos LIST_DIRECTORIES false "${ARBOL}/*")
set(escritos "")
foreach(archivo ${archivos})
  if(archivo MATCHES "^${ARBOL}/Testing/" OR NOT "${archivo}" IS_NEWER_THAN "${marca}")
    continue()
  endif()
  file(RELATIVE_PATH archivo "${ARBOL}" "${archivo}")
  list(APPEND escritos "${archivo}")
endforeach()
if(escritos)
  string(REPLACE ";" "\n  " escritos "${escritos}")
  message(FATAL_ERROR "a build with nothing changed wrote:\n  ${escritos}")
endif()

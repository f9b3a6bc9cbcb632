# What the tests of installed forms share.
#
# Runs the golden transcript of the road (push 42, list, leave) with the given program,
# through the process suite PRUEBA; where EMULADOR and PLATAFORMA are given, through that
# command (its words separated by '|') and as a program of that platform.
function(ComprobarRecorrido programa)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env "PILA_PROGRAMA=${programa}" "PILA_EMULADOR=${EMULADOR}"
            "PILA_PLATAFORMA=${PLATAFORMA}"
            "${PRUEBA}" --gtest_filter=Transcripciones.DeUnArchivo/recorrido
    RESULT_VARIABLE fallo)
  if(fallo)
    message(FATAL_ERROR "${programa} failed its transcript")
  endif()
endfunction()

# Packs the build tree ARBOL with CPack's generator into a fresh DESTINO, and stores in
# `variable` the path of the one file named `patron` it made there. It packs under umask
# 077, a hardened server's: what the package records must not depend on it.
function(Empaquetar generador patron variable)
  file(REMOVE_RECURSE "${DESTINO}")
  execute_process(
    COMMAND sh -c "umask 077 && exec \"$0\" \"$@\"" "${CPACK}" -G ${generador}
            --config "${ARBOL}/CPackConfig.cmake" -B "${DESTINO}"
    RESULT_VARIABLE fallo OUTPUT_QUIET)
  if(fallo)
    message(FATAL_ERROR "cpack failed: ${fallo}")
  endif()
  file(GLOB hecho "${DESTINO}/${patron}")
  list(LENGTH hecho cuantos)
  if(NOT cuantos EQUAL 1)
    message(FATAL_ERROR "expected one ${patron} in ${DESTINO}, found: ${hecho}")
  endif()
  set(${variable} "${hecho}" PARENT_SCOPE)
endfunction()

# Lists a package with the command in ARGN and stores in `variable` the files it holds
# (entries not ending in "/"), sorted, each taken from where `inicio` matches on its line;
# and in `variable`_LISTA all that the command printed.
function(ListarArchivos inicio variable)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE lista RESULT_VARIABLE fallo)
  if(fallo)
    message(FATAL_ERROR "listing the package failed: ${ARGN}")
  endif()
  string(REGEX MATCHALL "${inicio}[^\n]*[^/\n]\n" archivos "${lista}")
  string(REPLACE "\n" "" archivos "${archivos}")
  list(SORT archivos)
  set(${variable} "${archivos}" PARENT_SCOPE)
  set(${variable}_LISTA "${lista}" PARENT_SCOPE)
endfunction()

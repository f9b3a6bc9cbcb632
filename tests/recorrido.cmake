# What the tests of installed forms share: the checks of a released file (dist/), and
# packing a build tree as the release does.
include(${CMAKE_CURRENT_LIST_DIR}/../dist/comprobaciones.cmake)

# Packs the build tree ARBOL as the release does (cmake/paquetes.cmake), a package of the
# kind `tipo`, into a fresh DESTINO, and stores in `variable` the path of the one file named
# `patron` it made there. It packs under umask 077, a hardened server's, and with
# CMAKE_INSTALL_MODE asking cmake --install for links: what the package records must depend
# on neither.
function(Empaquetar tipo patron variable)
  file(REMOVE_RECURSE "${DESTINO}")
  execute_process(
    COMMAND sh -c "umask 077 && CMAKE_INSTALL_MODE=ABS_SYMLINK exec \"$0\" \"$@\"" "${CMAKE_COMMAND}" -DARBOL=${ARBOL} -DTIPOS=${tipo}
            -DDESTINO=${DESTINO} -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../cmake/paquetes.cmake
    RESULT_VARIABLE fallo OUTPUT_QUIET)
  if(fallo)
    message(FATAL_ERROR "packing ${ARBOL} failed: ${fallo}")
  endif()
  file(GLOB hecho "${DESTINO}/${patron}")
  list(LENGTH hecho cuantos)
  if(NOT cuantos EQUAL 1)
    message(FATAL_ERROR "expected one ${patron} in ${DESTINO}, found: ${hecho}")
  endif()
  set(${variable} "${hecho}" PARENT_SCOPE)
endfunction()

# Builds the Debian package from two clones of the sources at different paths, one after
# the other, the second under another umask, with SOURCE_DATE_EPOCH unset, and requires the
# same bytes from both.
#   cmake -DFUENTE=<source tree> -DDESTINO=<folder> -P reproducible.cmake
file(REMOVE_RECURSE "${DESTINO}")
set(paquetes)
foreach(copia_y_umask "uno/fuente 022" "otra/ruta/mas/larga/fuente 0002")
  string(REPLACE " " ";" copia_y_umask "${copia_y_umask}")
  list(GET copia_y_umask 0 copia)
  list(GET copia_y_umask 1 umask)
  set(fuente "${DESTINO}/${copia}")
  # The sources as the release takes them: a clone of the last commit, history included
  # (the package's time is the commit's), checked out under the umask; nothing of the work
  # tree that git does not hold. An archive of the sources, with no history, is copied but
  # for what builds and tests make in it.
  get_filename_component(padre "${fuente}" DIRECTORY)
  file(MAKE_DIRECTORY "${padre}")
  if(EXISTS "${FUENTE}/.git")
    execute_process(COMMAND sh -c "umask $0 && exec git clone --quiet \"$1\" \"$2\"" ${umask} "${FUENTE}" "${fuente}"
                    RESULT_VARIABLE fallo)
    if(fallo)
      message(FATAL_ERROR "git could not clone ${FUENTE}")
    endif()
  else()
    file(MAKE_DIRECTORY "${fuente}")
    execute_process(COMMAND sh -c "umask $0 && exec sh \"$1\" \"$2\" \"$3\"" ${umask}
                            "${CMAKE_CURRENT_LIST_DIR}/../cmake/copiar-fuentes.sh" "${FUENTE}" "${fuente}"
                    RESULT_VARIABLE fallo)
    if(fallo)
      message(FATAL_ERROR "the sources could not be copied into ${fuente}")
    endif()
  endif()
  if(EXISTS "${fuente}/.git")
    # Nothing but what the commit holds: no file git does not track, none it ignores.
    execute_process(COMMAND git -C "${fuente}" status --porcelain --ignored OUTPUT_VARIABLE ajenos)
    if(NOT ajenos STREQUAL "")
      message(FATAL_ERROR "the copy of the sources holds what the commit does not:\n${ajenos}")
    endif()
  endif()
  execute_process(
    COMMAND sh -c "umask $0 && exec \"$@\"" ${umask}
            ${CMAKE_COMMAND} -E env --unset=SOURCE_DATE_EPOCH ${CMAKE_COMMAND} --workflow --preset package
    WORKING_DIRECTORY "${fuente}" RESULT_VARIABLE fallo OUTPUT_QUIET)
  if(fallo)
    message(FATAL_ERROR "the package of ${fuente} failed to build")
  endif()
  file(GLOB paquete "${fuente}/build/release/package/pila_*.deb")
  list(APPEND paquetes "${paquete}")
  # A second later at least, so that any time stamp taken from the clock would differ.
  execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1.1)
endforeach()
list(GET paquetes 0 primero)
list(GET paquetes 1 segundo)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${primero}" "${segundo}" RESULT_VARIABLE distintos)
if(distintos)
  message(FATAL_ERROR "two builds of the package differ (diffoscope shows where):\n  ${primero}\n  ${segundo}")
endif()

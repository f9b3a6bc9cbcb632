# The program builds with a compiler alone, and nothing is written outside the build tree:
# a copy of the sources, made read-only, is configured with the release preset and built in
# a tree elsewhere with dpkg, dpkg-query and apt-get not on the PATH, and its program runs a
# golden transcript; the same tree, with Debian's tools back, then makes its packages. Not
# a byte of the copy may change (as root, whom a read-only file does not stop, the copy's
# files and times are compared before and after).
#   cmake -DFUENTE=<sources> -DDESTINO=<folder> -DPRUEBA=<programa_test> -P solo_compilador.cmake
include(${CMAKE_CURRENT_LIST_DIR}/recorrido.cmake)
file(REMOVE_RECURSE "${DESTINO}")
set(copia "${DESTINO}/fuente")
set(arbol "${DESTINO}/arbol")
# (The PATH of links beside it, not in it: GCC's link-time optimisation, which a
# distribution's flags ask for, runs the compiler again through make by a path that must
# hold no space, and the folder given may hold one.)
get_filename_component(camino "${DESTINO}" DIRECTORY)
set(camino "${camino}/camino_de_solo_compilador")
file(REMOVE_RECURSE "${camino}")
file(MAKE_DIRECTORY "${copia}" "${camino}")

# The sources as git holds them (with the work tree's changes), or all but what builds make.
execute_process(COMMAND sh "${CMAKE_CURRENT_LIST_DIR}/../cmake/copiar-fuentes.sh" "${FUENTE}" "${copia}"
                RESULT_VARIABLE fallo)
if(fallo)
  message(FATAL_ERROR "the sources could not be copied into ${copia}")
endif()
Ejecutar(chmod -R a-w "${copia}")
function(Listar variable)
  file(GLOB_RECURSE entradas LIST_DIRECTORIES true "${copia}/*" "${copia}/.*")
  list(SORT entradas)
  set(lista "")
  foreach(entrada ${entradas})
    file(TIMESTAMP "${entrada}" tiempo "%s" UTC)
    string(APPEND lista "${entrada} ${tiempo}\n")
  endforeach()
  set(${variable} "${lista}" PARENT_SCOPE)
endfunction()
Listar(antes)

# A PATH of everything the machine's has but Debian's package tools.
execute_process(COMMAND sh -c "IFS=:; for carpeta in $PATH; do for cosa in \"$carpeta\"/*; do
                  nombre=\${cosa##*/}
                  case $nombre in dpkg* | apt*) continue ;; esac
                  [ -e \"$0/$nombre\" ] || ln -s \"$cosa\" \"$0/$nombre\"
                done; done" "${camino}")
# (make named by its own path: make run by a path that holds a space, as the build tree's may,
# cannot run itself again.)
find_program(make NAMES gmake make REQUIRED NO_CACHE)
get_filename_component(make "${make}" REALPATH)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env PATH=${camino} sh -c "command -v dpkg-query || command -v dpkg || command -v apt-get"
  OUTPUT_VARIABLE hallado)
if(NOT hallado STREQUAL "")
  message(FATAL_ERROR "the PATH without Debian's tools still has ${hallado}")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env PATH=${camino} sh -c "cd \"$0\" && cmake --preset release -B \"$1\" -DCMAKE_MAKE_PROGRAM=\"$2\" && cmake --build \"$1\""
          "${copia}" "${arbol}" "${make}"
  RESULT_VARIABLE fallo OUTPUT_VARIABLE salida ERROR_VARIABLE salida)
if(fallo)
  message(FATAL_ERROR "without Debian's tools, the release preset does not build the program:\n${salida}")
endif()
CorrerTranscripciones("${arbol}/pila" test recorrido)

# With them, the packaging targets make the packages, into the tree.
execute_process(COMMAND ${CMAKE_COMMAND} --build "${arbol}" --target paquete_deb paquete_tgz
                RESULT_VARIABLE fallo OUTPUT_VARIABLE salida ERROR_VARIABLE salida)
file(GLOB paquetes "${arbol}/package/pila_*.deb" "${arbol}/package/pila-*.tar.gz")
list(LENGTH paquetes cuantos)
if(fallo OR NOT cuantos EQUAL 2)
  message(FATAL_ERROR "the tree of a read-only copy does not make its packages into its package/ (${paquetes}):\n${salida}")
endif()

Listar(despues)
Ejecutar(chmod -R u+w "${copia}")
file(REMOVE_RECURSE "${camino}")
if(NOT antes STREQUAL despues)
  file(WRITE "${DESTINO}/antes" "${antes}")
  file(WRITE "${DESTINO}/despues" "${despues}")
  execute_process(COMMAND diff "${DESTINO}/antes" "${DESTINO}/despues" OUTPUT_VARIABLE diferencias)
  message(FATAL_ERROR "building and packing wrote into the sources:\n${diferencias}")
endif()
file(REMOVE_RECURSE "${copia}")

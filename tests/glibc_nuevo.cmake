# A tree notices that its glibc changed: built against a copy of the glibc fetched from
# Debian, then given another (the copy fetched anew by the driver, and its record
# saying another version), it compiles and links the program again, and its Built-Using
# names the new version.
#   cmake -DFUENTE=<sources> -DDEBIAN=<folder of fetched packages> -DARQUITECTURA=<Debian's>
#         -DPILA_FILA=<its row's preset> -DDESTINO=<folder>
#         -P glibc_nuevo.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/ejecutar.cmake)
file(REMOVE_RECURSE "${DESTINO}")
set(copia "${DESTINO}/debian")
set(arbol "${DESTINO}/arbol")
file(MAKE_DIRECTORY "${copia}")
file(COPY "${DEBIAN}/glibc-${ARQUITECTURA}" "${DEBIAN}/versiones" DESTINATION "${copia}")
Ejecutar(${CMAKE_COMMAND} -S "${FUENTE}" -B "${arbol}" -DCMAKE_BUILD_TYPE=Release -DPILA_ESTATICO=ON -DPILA_ENDURECIDO=ON
         -DBUILD_TESTING=OFF -DPILA_DEBIAN=${copia})
Ejecutar(${CMAKE_COMMAND} --build "${arbol}" --target pila pila_avisos)
file(TIMESTAMP "${arbol}/pila" antes "%s")
file(TIMESTAMP "${arbol}/CMakeFiles/pila_dialogo.dir/console/consola.cpp.o" objeto_antes "%s")
execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1.1)

# Fetched anew: every file it unpacks is newer than the tree's.
file(REMOVE "${copia}/glibc-${ARQUITECTURA}/paquetes")
Ejecutar(env PILA_DEBIAN=${copia} PILA_VERSIONES=${copia}/versiones bash ${FUENTE}/hacer fetch ${PILA_FILA})
file(TIMESTAMP "${copia}/glibc-${ARQUITECTURA}/raiz/usr/include/stdio.h" cabecera "%s")
if(NOT cabecera GREATER antes)
  message(FATAL_ERROR "the glibc fetched anew has its files dated before the tree's program")
endif()
# Another version, as its record says.
file(READ "${copia}/glibc-${ARQUITECTURA}/paquetes" registro)
string(REGEX REPLACE " glibc [^ \n]+" " glibc 9.9-prueba" registro "${registro}")
file(WRITE "${copia}/glibc-${ARQUITECTURA}/paquetes" "${registro}")

Ejecutar(${CMAKE_COMMAND} --build "${arbol}" --target pila pila_avisos)
file(TIMESTAMP "${arbol}/pila" despues "%s")
file(TIMESTAMP "${arbol}/CMakeFiles/pila_dialogo.dir/console/consola.cpp.o" objeto_despues "%s")
if(NOT despues GREATER antes OR NOT objeto_despues GREATER objeto_antes)
  message(FATAL_ERROR "with its glibc fetched anew, the tree did not compile and link the program again")
endif()
file(STRINGS "${arbol}/built-using" usado)
if(NOT usado STREQUAL "glibc (= 9.9-prueba)")
  message(FATAL_ERROR "with its glibc fetched anew, the tree's Built-Using is '${usado}'")
endif()

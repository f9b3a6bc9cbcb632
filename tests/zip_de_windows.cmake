# Packs the Windows build tree into its ZIP, checks what the ZIP holds, unpacks it into a
# folder and runs one golden transcript with the unpacked pila.exe (under Wine).
#   cmake -DARBOL=<Windows build tree> -DDESTINO=<folder> -DPRUEBA=<programa_test>
#         -DCPACK=<cpack> -P zip_de_windows.cmake
include(${CMAKE_CURRENT_LIST_DIR}/recorrido.cmake)

file(REMOVE_RECURSE "${DESTINO}")
execute_process(
  COMMAND "${CPACK}" -G ZIP --config "${ARBOL}/CPackConfig.cmake" -B "${DESTINO}"
  RESULT_VARIABLE fallo OUTPUT_QUIET)
if(fallo)
  message(FATAL_ERROR "cpack failed: ${fallo}")
endif()
file(GLOB zip "${DESTINO}/pila-*-win64.zip")
list(LENGTH zip cuantos)
if(NOT cuantos EQUAL 1)
  message(FATAL_ERROR "expected one pila-*-win64.zip in ${DESTINO}, found: ${zip}")
endif()
get_filename_component(carpeta "${zip}" NAME_WLE)

execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf "${zip}" OUTPUT_VARIABLE lista RESULT_VARIABLE fallo)
if(fallo)
  message(FATAL_ERROR "the ZIP cannot be listed")
endif()
string(REGEX MATCHALL "[^\n]*[^/\n]\n" archivos "${lista}")
string(REPLACE "\n" "" archivos "${archivos}")
list(SORT archivos)
set(esperados ${carpeta}/LICENSE ${carpeta}/README.md ${carpeta}/pila.exe)
if(NOT archivos STREQUAL esperados)
  message(FATAL_ERROR "the ZIP holds:\n${lista}expected: ${esperados}")
endif()

file(MAKE_DIRECTORY "${DESTINO}/abierto")
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf "${zip}" WORKING_DIRECTORY "${DESTINO}/abierto"
                RESULT_VARIABLE fallo)
if(fallo)
  message(FATAL_ERROR "the ZIP cannot be unpacked")
endif()
ComprobarRecorrido("${DESTINO}/abierto/${carpeta}/pila.exe")

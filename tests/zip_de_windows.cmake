# Packs the Windows build tree into its ZIP, checks what the ZIP holds, unpacks it into a
# folder and runs one golden transcript with the unpacked pila.exe (under Wine).
#   cmake -DARBOL=<Windows build tree> -DDESTINO=<folder> -DPRUEBA=<programa_test>
#         -DCPACK=<cpack> -P zip_de_windows.cmake
include(${CMAKE_CURRENT_LIST_DIR}/recorrido.cmake)

Empaquetar(ZIP "pila-*-win64.zip" zip)
get_filename_component(carpeta "${zip}" NAME_WLE)

ListarArchivos("" archivos ${CMAKE_COMMAND} -E tar tf "${zip}")
set(esperados ${carpeta}/LICENSE ${carpeta}/README.md ${carpeta}/pila.exe)
if(NOT archivos STREQUAL esperados)
  message(FATAL_ERROR "the ZIP holds:\n${archivos_LISTA}expected: ${esperados}")
endif()

file(MAKE_DIRECTORY "${DESTINO}/abierto")
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf "${zip}" WORKING_DIRECTORY "${DESTINO}/abierto"
                RESULT_VARIABLE fallo)
if(fallo)
  message(FATAL_ERROR "the ZIP cannot be unpacked")
endif()
ComprobarRecorrido("${DESTINO}/abierto/${carpeta}/pila.exe")

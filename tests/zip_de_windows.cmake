# Packs the Windows build tree into its ZIP and checks it as the release's is checked: what
# it holds, and one golden transcript with the unpacked pila.exe (under Wine).
#   cmake -DARBOL=<Windows build tree> -DDESTINO=<folder> -DPRUEBA=<programa_test>
#         -P zip_de_windows.cmake
include(${CMAKE_CURRENT_LIST_DIR}/recorrido.cmake)

Empaquetar(ZIP "pila-*-win64.zip" zip)
ComprobarPaquete("${zip}" "${DESTINO}/abierto" recorrido)

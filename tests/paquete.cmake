# Builds the Debian package of a build tree and checks it as the release's are checked: its
# fields, its files, lintian where it is installed, and one golden transcript with the
# program unpacked from it (nothing is installed on the machine).
#   cmake -DARBOL=<build tree> -DDESTINO=<folder> -DPRUEBA=<programa_test>
#         -P paquete.cmake
include(${CMAKE_CURRENT_LIST_DIR}/recorrido.cmake)

Empaquetar(DEB "pila_*.deb" paquete)
ComprobarPaquete("${paquete}" "${DESTINO}/raiz" recorrido)

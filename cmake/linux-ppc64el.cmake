# Cross-building for Linux on ppc64el with Debian's powerpc64le-linux-gnu-g++.
# What is built runs here under qemu-ppc64le-static.
set(PILA_TRIPLETE powerpc64le-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(PILA_QEMU "qemu-ppc64le-static")
# What file(1) says of a program built for it, statically linked.
set(PILA_ARQUITECTURA "ELF 64-bit LSB executable, 64-bit PowerPC")
include(${CMAKE_CURRENT_LIST_DIR}/linux-cruzado.cmake)

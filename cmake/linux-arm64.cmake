# Cross-building for Linux on arm64 with Debian's aarch64-linux-gnu-g++.
# What is built runs here under qemu-aarch64-static.
set(PILA_TRIPLETE aarch64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(PILA_QEMU "qemu-aarch64-static")
# What file(1) says of a program built for it, statically linked.
set(PILA_ARQUITECTURA "ELF 64-bit LSB executable, ARM aarch64")
include(${CMAKE_CURRENT_LIST_DIR}/linux-cruzado.cmake)

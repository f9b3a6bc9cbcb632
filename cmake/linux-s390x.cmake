# Cross-building for Linux on s390x with Debian's s390x-linux-gnu-g++.
# What is built runs here under qemu-s390x-static.
set(PILA_TRIPLETE s390x-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(PILA_QEMU "qemu-s390x-static")
# What file(1) says of a program built for it, statically linked.
set(PILA_ARQUITECTURA "ELF 64-bit MSB executable, IBM S/390")
include(${CMAKE_CURRENT_LIST_DIR}/linux-cruzado.cmake)

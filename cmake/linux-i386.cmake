# Cross-building for Linux on i386 with Debian's i686-linux-gnu-g++.
# What is built runs here natively: an x86-64 kernel runs 32-bit x86 programs.
set(PILA_TRIPLETE i686-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(PILA_QEMU "")
# What file(1) says of a program built for it, statically linked.
set(PILA_ARQUITECTURA "ELF 32-bit LSB executable, Intel 80386")
include(${CMAKE_CURRENT_LIST_DIR}/linux-cruzado.cmake)

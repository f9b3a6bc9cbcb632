# Cross-building for Linux on riscv64 with Debian's riscv64-linux-gnu-g++.
# What is built runs here under qemu-riscv64-static.
set(PILA_TRIPLETE riscv64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(PILA_QEMU "qemu-riscv64-static")
# What file(1) says of a program built for it, statically linked.
set(PILA_ARQUITECTURA "ELF 64-bit LSB executable, UCB RISC-V")
include(${CMAKE_CURRENT_LIST_DIR}/linux-cruzado.cmake)

# Cross-building for Linux on armhf with Debian's arm-linux-gnueabihf-g++.
# What is built runs here under qemu-arm-static.
set(PILA_TRIPLETE arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(PILA_QEMU "qemu-arm-static")
# What file(1) says of a program built for it, statically linked.
set(PILA_ARQUITECTURA "ELF 32-bit LSB executable, ARM, EABI5")
include(${CMAKE_CURRENT_LIST_DIR}/linux-cruzado.cmake)

# Cross-building for Linux with Debian's cross compilers, for the platform PILA_PLATAFORMA
# names (a Linux row's preset of cmake/plataformas.txt, linux-arm64 say, as the presets pass
# it). What is built runs here under the row's runner, a qemu-user emulator, or natively
# where it has none.
include(${CMAKE_CURRENT_LIST_DIR}/plataformas.cmake)
# The checks CMake compiles and links in projects of their own see it too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PILA_PLATAFORMA)
FilaDePlataforma(preset "${PILA_PLATAFORMA}" PILA_FILA)
if(NOT PILA_FILA_sistema STREQUAL "linux")
  message(FATAL_ERROR "no Linux platform '${PILA_PLATAFORMA}' in ${PILA_TABLA_DE_PLATAFORMAS}: "
                      "set PILA_PLATAFORMA to the preset of one of its Linux rows")
endif()
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${PILA_FILA_procesador})
set(CMAKE_C_COMPILER ${PILA_FILA_triplete}-gcc)
set(CMAKE_CXX_COMPILER ${PILA_FILA_triplete}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${PILA_FILA_triplete})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# qemu-user takes the shared libraries of a dynamically linked program (the unit tests)
# from the cross compiler's root; the program itself is static and needs none.
if(PILA_FILA_ejecutor)
  find_program(PILA_EMULADOR_QEMU ${PILA_FILA_ejecutor} NO_CMAKE_FIND_ROOT_PATH)
  if(PILA_EMULADOR_QEMU)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${PILA_EMULADOR_QEMU} -L ${CMAKE_FIND_ROOT_PATH})
  endif()
endif()

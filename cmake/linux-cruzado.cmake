# Shared by the toolchain files for Debian's cross compilers: set PILA_TRIPLETE (the
# compiler's prefix), CMAKE_SYSTEM_PROCESSOR and PILA_QEMU (the qemu-user emulator, empty
# where the build machine runs the programs itself) before including this. The platform's
# name, for the process suite, is the toolchain file's (linux-arm64).
set(CMAKE_SYSTEM_NAME Linux)
get_filename_component(PILA_PLATAFORMA "${CMAKE_TOOLCHAIN_FILE}" NAME_WE)
set(CMAKE_C_COMPILER ${PILA_TRIPLETE}-gcc)
set(CMAKE_CXX_COMPILER ${PILA_TRIPLETE}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${PILA_TRIPLETE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
if(PILA_QEMU)
  find_program(PILA_EMULADOR_QEMU ${PILA_QEMU} NO_CMAKE_FIND_ROOT_PATH)
  if(PILA_EMULADOR_QEMU)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${PILA_EMULADOR_QEMU})
  endif()
endif()

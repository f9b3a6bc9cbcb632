# Building for WebAssembly with WASI (preview 1), for the row "wasi" of
# cmake/plataformas.txt: clang's target of its triplet, Debian's wasi-libc and its
# WebAssembly libc++ under /usr. What is built runs here under its runner, Node's built-in
# WASI, through wasi/ejecutar.mjs.
include(${CMAKE_CURRENT_LIST_DIR}/plataformas.cmake)
set(PILA_WASI ON)
set(PILA_PLATAFORMA wasi)
FilaDePlataforma(preset wasi PILA_FILA)
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR ${PILA_FILA_procesador})
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${PILA_FILA_triplete})
set(CMAKE_CXX_COMPILER_TARGET ${PILA_FILA_triplete})
set(CMAKE_SYSROOT /usr)
set(CMAKE_EXECUTABLE_SUFFIX .wasm)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# A library test links an executable, which the target can make only with all its parts.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
find_program(PILA_NODE ${PILA_FILA_ejecutor} NO_CMAKE_FIND_ROOT_PATH)
if(PILA_NODE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PILA_NODE} ${CMAKE_CURRENT_LIST_DIR}/../wasi/ejecutar.mjs)
endif()

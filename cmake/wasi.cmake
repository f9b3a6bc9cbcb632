# Building for WebAssembly with WASI (preview 1): clang's wasm32-wasi target, Debian's
# wasi-libc and its WebAssembly libc++ under /usr. What is built runs here under Node's
# built-in WASI, through wasi/ejecutar.mjs.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(PILA_WASI ON)
set(PILA_PLATAFORMA wasi)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_SYSROOT /usr)
set(CMAKE_EXECUTABLE_SUFFIX .wasm)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# A library test links an executable, which the target can make only with all its parts.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
find_program(PILA_NODE node NO_CMAKE_FIND_ROOT_PATH)
if(PILA_NODE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PILA_NODE} ${CMAKE_CURRENT_LIST_DIR}/../wasi/ejecutar.mjs)
endif()

# Cross-building for Linux with Debian's cross compilers, for the platform PILA_PLATAFORMA
# names (a preset of cmake/plataformas.txt, linux-arm64 say, as the presets pass it). What
# is built runs here under the row's qemu-user emulator, or natively where it has none.
include(${CMAKE_CURRENT_LIST_DIR}/plataformas.cmake)
# The checks CMake compiles and links in projects of their own see it too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PILA_PLATAFORMA)
FilaDePlataforma(preset "${PILA_PLATAFORMA}" PILA_FILA)
if(NOT PILA_FILA_ENCONTRADA)
  message(FATAL_ERROR "no platform '${PILA_PLATAFORMA}' in ${PILA_TABLA_DE_PLATAFORMAS}: "
                      "set PILA_PLATAFORMA to the preset of one of its rows")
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
# Where the row's glibc is Debian's own for the architecture (cmake/glibc.cmake), the code is
# compiled with its headers, in the place of the cross root's copy: the compiler's own
# folders (libstdc++'s, then GCC's) first, as it searches them, then the glibc's, then the
# cross root's for what the glibc does not hold (the kernel's headers); the build machine's
# /usr/include, which the compiler would search too, not at all. The program is then linked
# with its libraries and start files (CMakeLists.txt); the unit tests, linked dynamically,
# run with the cross root's shared libraries, of the same glibc release.
if(PILA_FILA_glibc STREQUAL "debian")
  include(${CMAKE_CURRENT_LIST_DIR}/glibc.cmake)
  GlibcDeDebian(${PILA_FILA_debian} PILA_GLIBC)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -xc++ -E -v /dev/null
                  OUTPUT_QUIET ERROR_VARIABLE busqueda RESULT_VARIABLE fallo)
  string(REGEX MATCH "#include <\\.\\.\\.> search starts here:\n(.*)\nEnd of search list" _ "${busqueda}")
  string(REGEX REPLACE "\n *" ";" carpetas "${CMAKE_MATCH_1}")
  string(STRIP "${carpetas}" carpetas)
  get_filename_component(raiz_cruzada /usr/${PILA_FILA_triplete}/include REALPATH)
  set(PILA_GLIBC_INCLUIR -nostdinc)
  set(cruzada NO)
  foreach(carpeta ${carpetas})
    string(STRIP "${carpeta}" carpeta)
    get_filename_component(carpeta "${carpeta}" REALPATH)
    if(carpeta STREQUAL raiz_cruzada)
      list(APPEND PILA_GLIBC_INCLUIR -isystem${PILA_GLIBC_RAIZ}/usr/include/${PILA_GLIBC_MULTIARCH}
                                     -isystem${PILA_GLIBC_RAIZ}/usr/include -idirafter${carpeta})
      set(cruzada YES)
    elseif(NOT carpeta STREQUAL "/usr/include")
      list(APPEND PILA_GLIBC_INCLUIR -isystem${carpeta})
    endif()
  endforeach()
  if(fallo OR NOT cruzada)
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not search ${raiz_cruzada} for headers, "
                        "where the glibc's must take its copy's place:\n${busqueda}")
  endif()
endif()

# qemu-user takes the shared libraries of a dynamically linked program (the unit tests)
# from the cross compiler's root; the program itself is static and needs none.
if(PILA_FILA_qemu)
  find_program(PILA_EMULADOR_QEMU ${PILA_FILA_qemu} NO_CMAKE_FIND_ROOT_PATH)
  if(PILA_EMULADOR_QEMU)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${PILA_EMULADOR_QEMU} -L ${CMAKE_FIND_ROOT_PATH})
  endif()
endif()

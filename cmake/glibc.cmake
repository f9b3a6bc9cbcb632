# Debian's own GNU C Library for an architecture, as the driver fetched it (libc6 and
# libc6-dev at the newest version of Debian's archive): the programs of every Linux platform
# whose row says "debian" link this one, not the builder's nor the copy the cross compiler's
# packages carry (built once, from an older glibc, without the stable and security updates).
include(${CMAKE_CURRENT_LIST_DIR}/debian.cmake)

# GlibcTraido(<folder of fetched packages> <Debian architecture> <prefix>): where it was
# fetched, sets <prefix>_CARPETA (the folder with its record), <prefix>_RAIZ (the unpacked
# root: usr/include, usr/lib/<multiarch>, the copyright files), <prefix>_MULTIARCH (its
# folders' name, aarch64-linux-gnu say) and <prefix>_VERSION (libc6-dev's); none of them
# where it was not.
function(GlibcTraido base arquitectura prefijo)
  CarpetaDeDebian("${base}" glibc ${arquitectura} carpeta)
  VersionDeLoTraido("${carpeta}" libc6-dev version)
  if(NOT version)
    return()
  endif()
  file(GLOB libc "${carpeta}/raiz/usr/lib/*/libc.a")
  list(LENGTH libc cuantas)
  if(NOT cuantas EQUAL 1)
    message(FATAL_ERROR "${carpeta} holds no one libc.a under usr/lib/<multiarch>: remove it to fetch it again")
  endif()
  get_filename_component(multiarch "${libc}" DIRECTORY)
  get_filename_component(multiarch "${multiarch}" NAME)
  set(${prefijo}_CARPETA "${carpeta}" PARENT_SCOPE)
  set(${prefijo}_RAIZ "${carpeta}/raiz" PARENT_SCOPE)
  set(${prefijo}_MULTIARCH "${multiarch}" PARENT_SCOPE)
  set(${prefijo}_VERSION "${version}" PARENT_SCOPE)
endfunction()

# PieEstatico(<folder of the glibc fetched, or empty> <compiler> <variable>): whether a
# static PIE can be made: the glibc (the one fetched, or else the compiler's own) has the
# start file for one, rcrt1.o.
function(PieEstatico carpeta compilador variable)
  if(carpeta)
    file(GLOB rcrt1 "${carpeta}/raiz/usr/lib/*/rcrt1.o")
  else()
    execute_process(COMMAND ${compilador} -print-file-name=rcrt1.o OUTPUT_VARIABLE rcrt1
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
  if(IS_ABSOLUTE "${rcrt1}" AND EXISTS "${rcrt1}")
    set(${variable} ON PARENT_SCOPE)
  else()
    set(${variable} OFF PARENT_SCOPE)
  endif()
endfunction()

# IncluirGlibc(<compiler> <glibc's root> <multiarch> <prefix>): the options that compile with
# the glibc's headers in the place of the ones the compiler would take (the cross root's
# copy, or the build machine's): the compiler's own folders (libstdc++'s, then GCC's) first,
# as it searches them, then the glibc's, then the folders it replaces, for what the glibc
# does not hold (the kernel's headers). A cross compiler does not search the build machine's
# /usr/include at all. Sets <prefix>_OPCIONES, and <prefix>_REEMPLAZADAS, the folders whose
# glibc headers the glibc's replace.
function(IncluirGlibc compilador raiz multiarch prefijo)
  execute_process(COMMAND ${compilador} -xc++ -E -v /dev/null
                  OUTPUT_QUIET ERROR_VARIABLE busqueda RESULT_VARIABLE fallo)
  string(REGEX MATCH "#include <\\.\\.\\.> search starts here:\n(.*)\nEnd of search list" _ "${busqueda}")
  string(REGEX REPLACE "\n *" ";" carpetas "${CMAKE_MATCH_1}")
  string(STRIP "${carpetas}" carpetas)
  set(opciones -nostdinc)
  set(despues "")
  set(reemplazadas "")
  foreach(carpeta ${carpetas})
    string(STRIP "${carpeta}" carpeta)
    get_filename_component(carpeta "${carpeta}" REALPATH)
    if(CMAKE_CROSSCOMPILING AND carpeta STREQUAL "/usr/include")
      continue()
    endif()
    # A C library's folder: it holds stdio.h, or the glibc's headers of the architecture.
    if(EXISTS "${carpeta}/stdio.h" OR EXISTS "${carpeta}/bits/types.h")
      if(NOT reemplazadas)
        list(APPEND opciones -isystem${raiz}/usr/include/${multiarch} -isystem${raiz}/usr/include)
      endif()
      list(APPEND reemplazadas "${carpeta}")
      list(APPEND despues -idirafter${carpeta})
    else()
      list(APPEND opciones -isystem${carpeta})
    endif()
  endforeach()
  if(fallo OR NOT reemplazadas)
    message(FATAL_ERROR "${compilador} searches no C library's headers that the glibc's could replace:\n${busqueda}")
  endif()
  set(${prefijo}_OPCIONES ${opciones} ${despues} PARENT_SCOPE)
  set(${prefijo}_REEMPLAZADAS "${reemplazadas}" PARENT_SCOPE)
endfunction()

# Debian's own glibc, as the driver fetched it, for the rows whose glibc is "debian" (the cross
# compilers' copy is older and lacks the stable and security updates).
# What the driver fetched (bash hacer fetch) is in KIND-ARCH/: raiz/, `paquetes` (name,
# version, source, its version, the .deb's SHA-256 and size) and PACKAGE.lista. A build tree
# only reads it.

# VersionDeLoTraido(<folder> <package> <variable>): its version in the folder's record, or "".
function(VersionDeLoTraido carpeta paquete variable)
  set(${variable} "" PARENT_SCOPE)
  if(EXISTS "${carpeta}/paquetes")
    file(STRINGS "${carpeta}/paquetes" lineas REGEX "^${paquete} ")
    if(lineas MATCHES "^[^ ]+ ([^ ]+) ")
      set(${variable} "${CMAKE_MATCH_1}" PARENT_SCOPE)
    endif()
  endif()
endfunction()

# GlibcTraido(<fetched packages> <architecture> <prefix>): <prefix>_CARPETA, _RAIZ, _MULTIARCH
# and _VERSION where it was fetched.
function(GlibcTraido base arquitectura prefijo)
  get_filename_component(carpeta "${base}/glibc-${arquitectura}" ABSOLUTE)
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

# PieEstatico(<fetched glibc, or empty> <compiler> <variable>): whether its glibc has rcrt1.o.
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

# IncluirGlibc(<compiler> <glibc's root> <multiarch> <prefix>): <prefix>_OPCIONES, the compiler's
# own folders in its order, the glibc's where its C library's came, those after (the kernel's
# headers); and <prefix>_REEMPLAZADAS, the folders replaced.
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

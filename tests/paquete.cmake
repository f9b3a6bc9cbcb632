# Builds the Debian package of a build tree, checks its metadata and contents, unpacks it
# into a folder (nothing is installed on the machine) and runs one golden transcript with
# the program taken from it.
# Where lintian is given, the package must pass it with no error and no warning.
#   cmake -DARBOL=<build tree> -DDESTINO=<folder> -DPRUEBA=<programa_test> -DCPACK=<cpack>
#         [-DLINTIAN=<lintian>] -P paquete.cmake
include(${CMAKE_CURRENT_LIST_DIR}/recorrido.cmake)

Empaquetar(DEB "pila_*.deb" paquete)

foreach(campo Package Section Priority Description)
  execute_process(COMMAND dpkg-deb -f "${paquete}" ${campo} OUTPUT_VARIABLE valor OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(valor STREQUAL "")
    message(FATAL_ERROR "the package has no ${campo}")
  endif()
  if(campo STREQUAL "Package" AND NOT valor STREQUAL "pila")
    message(FATAL_ERROR "the package is named ${valor}")
  endif()
endforeach()

# The files it holds, and nothing else beside their folders.
ListarArchivos("\\./" archivos dpkg-deb -c "${paquete}")
set(esperados ./usr/bin/pila ./usr/share/doc/pila/changelog.gz ./usr/share/doc/pila/copyright
    ./usr/share/lintian/overrides/pila ./usr/share/man/man1/pila.1.gz)
if(NOT archivos STREQUAL esperados)
  message(FATAL_ERROR "the package holds:\n${archivos_LISTA}")
endif()
if(NOT archivos_LISTA MATCHES "-rwxr-xr-x root/root [^\n]* \\./usr/bin/pila\n")
  message(FATAL_ERROR "usr/bin/pila is not an executable owned by root:\n${archivos_LISTA}")
endif()

if(LINTIAN)
  execute_process(COMMAND "${LINTIAN}" --fail-on error,warning "${paquete}" RESULT_VARIABLE fallo)
  if(fallo)
    message(FATAL_ERROR "lintian failed on ${paquete}")
  endif()
endif()

execute_process(COMMAND dpkg-deb -x "${paquete}" "${DESTINO}/raiz" RESULT_VARIABLE fallo)
if(fallo)
  message(FATAL_ERROR "dpkg-deb -x failed")
endif()
ComprobarRecorrido("${DESTINO}/raiz/usr/bin/pila")

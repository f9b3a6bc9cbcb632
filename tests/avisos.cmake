# The notices say what the linker put into the program, as its map shows, and nothing else:
#  - the tree's own program: glibc's libc.a and GCC's run-time, and not libstdc++, which
#    it does not use; the RPM's licence in SPDX to match; no path of the build machine's;
#  - a program that uses libstdc++ (std::string), linked as the program is: its notices
#    name libstdc++.a's members;
#  - an archive that no Debian package holds, linked in: refused, naming it;
#  - an archive of a package that the notices' table does not know (GoogleTest's): refused,
#    naming the package;
#  - a program that holds the cross compiler's glibc (ORIGEN cruzada, riscv64's): its notice
#    names the source package Debian keeps that glibc's source as, cross-toolchain-base-ports.
# A tree whose program is linked dynamically (PILA_ESTATICO=OFF, as a distribution builds it)
# holds only glibc's and GCC's start files, and no member of libc.a.
#   cmake -DFUENTE=<sources> -DARBOL=<build tree> -DDESTINO=<folder> [-DORIGEN=<the row's glibc>]
#         [-DESTATICO=OFF]
#         [-DCOMPILADOR=<C++ compiler>
#         -DENLACE=<the program's static link option> -DGTEST=<libgtest.a>] -P avisos.cmake
# (A cross-built tree's test checks its own notices only, with no compiler.)
file(REMOVE_RECURSE "${DESTINO}")
file(MAKE_DIRECTORY "${DESTINO}")

function(Exigir archivo frase)
  file(READ "${archivo}" texto)
  string(FIND "${texto}" "${frase}" donde)
  if(donde EQUAL -1)
    message(FATAL_ERROR "${archivo} does not say \"${frase}\"")
  endif()
endfunction()
function(Rechazar archivo frase)
  file(READ "${archivo}" texto)
  string(FIND "${texto}" "${frase}" donde)
  if(NOT donde EQUAL -1)
    message(FATAL_ERROR "${archivo} says \"${frase}\", which is not linked in")
  endif()
endfunction()

# Runs the notices' script on the map in `carpeta`, into it; `resultado` its status and output.
function(Avisos carpeta resultado)
  file(MAKE_DIRECTORY "${carpeta}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DMAPA=${carpeta}/mapa -DARBOL=${carpeta} -DFUENTE=${FUENTE} -DSISTEMA=linux
            -DVERSION=0 "-DMANTENEDOR=Nadie <nadie@example.org>" -P ${FUENTE}/cmake/avisos.cmake
    RESULT_VARIABLE fallo OUTPUT_VARIABLE salida ERROR_VARIABLE salida)
  # Its words as one line, however CMake wrapped them.
  string(REGEX REPLACE "[ \n]+" " " salida "${salida}")
  set(${resultado} "${fallo}|${salida}" PARENT_SCOPE)
endfunction()

# Links the C++ source `codigo` (and ARGN) as the program is linked, with a map, in `carpeta`.
function(Enlazar carpeta codigo)
  file(MAKE_DIRECTORY "${carpeta}")
  file(WRITE "${carpeta}/principal.cpp" "${codigo}")
  execute_process(COMMAND ${COMPILADOR} -O2 -c principal.cpp
                  WORKING_DIRECTORY "${carpeta}" RESULT_VARIABLE fallo)
  if(NOT fallo)
    execute_process(COMMAND ${COMPILADOR} ${ENLACE} principal.o ${ARGN} -Wl,-Map=${carpeta}/mapa -o programa
                    WORKING_DIRECTORY "${carpeta}" RESULT_VARIABLE fallo)
  endif()
  if(fallo)
    message(FATAL_ERROR "the fixture in ${carpeta} does not link")
  endif()
endfunction()

# The program's own notices, as its build wrote them: and no path of this machine's sources
# or build tree (where the glibc fetched for it lies), which another build has elsewhere.
foreach(escrito licencias.txt debian/copyright)
  Rechazar("${ARBOL}/${escrito}" "${FUENTE}")
  Rechazar("${ARBOL}/${escrito}" "${ARBOL}")
endforeach()
if(NOT DEFINED ESTATICO OR ESTATICO)
  Exigir("${ARBOL}/licencias.txt" "members of libc.a")
else()
  Exigir("${ARBOL}/licencias.txt" "==== The GNU C Library (glibc), under ")
  Rechazar("${ARBOL}/licencias.txt" "libc.a")
endif()
# (GCC's run-time gives every program something: its start files, where no member of libgcc.a.)
Exigir("${ARBOL}/licencias.txt" "==== GCC's run-time libraries, under ")
Rechazar("${ARBOL}/licencias.txt" "libstdc++.a")
# glibc's profiling frequency (prof-freq.o, from 4.4BSD) is under the BSD licence, where the
# map shows it linked in.
file(STRINGS "${ARBOL}/pila.map" bsd REGEX "/libc\\.a\\(prof-freq\\.o\\)" ENCODING UTF-8)
set(licencia "MIT AND LGPL-2.1-or-later AND GPL-3.0-or-later WITH GCC-exception-3.1")
set(licencia_debian "Expat and LGPL-2.1+ and GPL-3+ with GCC-exception-3.1")
if(bsd)
  set(licencia "MIT AND LGPL-2.1-or-later AND BSD-3-Clause AND GPL-3.0-or-later WITH GCC-exception-3.1")
  set(licencia_debian "Expat and LGPL-2.1+ and BSD-3-clause and GPL-3+ with GCC-exception-3.1")
  Exigir("${ARBOL}/debian/copyright" "\nLicense: BSD-3-clause\n Redistribution and use")
endif()
file(STRINGS "${ARBOL}/licencia-spdx" spdx)
if(NOT spdx STREQUAL licencia)
  message(FATAL_ERROR "the program's licence is given as '${spdx}', not '${licencia}'")
endif()
Exigir("${ARBOL}/debian/copyright" "\nLicense: ${licencia_debian}\n")

if(ORIGEN STREQUAL "cruzada")
  Exigir("${ARBOL}/licencias.txt" "as the source its cross-toolchain-base-ports was built with")
endif()

# The fixtures are linked with the build machine's own compiler only.
if(NOT COMPILADOR)
  return()
endif()

# A program that uses libstdc++.
set(carpeta "${DESTINO}/con-libstdc++")
Enlazar("${carpeta}" "#include <string>\nint main(int n, char **v) { std::string s(v[0]); s += std::to_string(n); return s.size() > 1; }\n")
Avisos("${carpeta}" resultado)
if(NOT resultado MATCHES "^0\\|")
  message(FATAL_ERROR "the notices of a program with libstdc++ failed: ${resultado}")
endif()
Exigir("${carpeta}/licencias.txt" "members of libstdc++.a")
Exigir("${carpeta}/licencias.txt" "members of libc.a")

# A map whose paths hold a letter beyond ASCII, as under a home folder /home/josé: each of
# its lines is read whole.
set(carpeta "${DESTINO}/josé")
file(MAKE_DIRECTORY "${carpeta}/lib")
execute_process(COMMAND ${COMPILADOR} -print-file-name=libc.a OUTPUT_VARIABLE libc OUTPUT_STRIP_TRAILING_WHITESPACE)
file(CREATE_LINK "${libc}" "${carpeta}/lib/libc.a" SYMBOLIC)
file(WRITE "${carpeta}/mapa" "Archive member included to satisfy reference by file (symbol)

${carpeta}/lib/libc.a(printf.o)
                              principal.o (printf)

Memory Configuration
")
Avisos("${carpeta}" resultado)
if(NOT resultado MATCHES "^0\\|")
  message(FATAL_ERROR "the notices of a map under a folder named josé failed: ${resultado}")
endif()
Exigir("${carpeta}/licencias.txt" "1 member of libc.a")

# An archive of no package's.
# (The archive is outside the folder the notices are written for, which they take as the
# program's own build tree.)
set(carpeta "${DESTINO}/ajena")
set(biblioteca "${DESTINO}/biblioteca")
file(MAKE_DIRECTORY "${biblioteca}")
file(WRITE "${biblioteca}/ajena.cpp" "int ajena() { return 7; }\n")
execute_process(COMMAND ${COMPILADOR} -O2 -c ajena.cpp WORKING_DIRECTORY "${biblioteca}" RESULT_VARIABLE fallo)
execute_process(COMMAND ar rcs libajena.a ajena.o WORKING_DIRECTORY "${biblioteca}" RESULT_VARIABLE fallo_ar)
if(fallo OR fallo_ar)
  message(FATAL_ERROR "the fixture's archive in ${biblioteca} cannot be made")
endif()
Enlazar("${carpeta}" "int ajena();\nint main() { return ajena(); }\n" "${biblioteca}/libajena.a")
Avisos("${carpeta}" resultado)
if(resultado MATCHES "^0\\|" OR NOT resultado MATCHES "no Debian package holds .*/biblioteca/libajena\\.a")
  message(FATAL_ERROR "an archive of no package's was taken: ${resultado}")
endif()

# A package the table does not know: the map as the linker writes it for a member of
# GoogleTest's archive.
set(carpeta "${DESTINO}/desconocida")
file(MAKE_DIRECTORY "${carpeta}")
file(WRITE "${carpeta}/mapa" "Archive member included to satisfy reference by file (symbol)

${GTEST}(gtest-all.cc.o)
                              principal.o (testing::InitGoogleTest(int*, char**))

Memory Configuration
")
Avisos("${carpeta}" resultado)
if(resultado MATCHES "^0\\|" OR NOT resultado MATCHES "libgtest-dev gave the program 1 member of libgtest\\.a")
  message(FATAL_ERROR "a library the notices do not know was taken: ${resultado}")
endif()

# The table of Linux platforms (cmake/plataformas.txt) and what must agree with it: no
# preset names a platform of its own; the README names every platform and no other, and
# its install line picks each row's tarball; and a compiler for a platform with no row stops
# the configuration with an error that names the table, rather than packing its program as
# another's.
#   cmake -DFUENTE=<sources> -DDESTINO=<folder> -DCOMPILADOR=<C++ compiler> -P tabla.cmake
cmake_minimum_required(VERSION 3.25)
include(${FUENTE}/cmake/plataformas.cmake)
file(STRINGS "${PILA_TABLA_DE_PLATAFORMAS}" filas REGEX "^[^#]")
set(errores "")
set(filas_cruzadas "")
foreach(fila ${filas})
  string(REGEX MATCH "^[^ \t]+" preset "${fila}")
  FilaDePlataforma(preset ${preset} f)
  foreach(columna ${PILA_COLUMNAS_DE_PLATAFORMA})
    if(f_${columna} MATCHES "[ \t]")
      list(APPEND errores "row ${preset}: column ${columna}")
    endif()
  endforeach()
  if(NOT preset STREQUAL "test")
    list(APPEND filas_cruzadas ${preset})
  endif()
  set(fila_${preset} "${f_debian};${f_rpm};${f_archivo}")
endforeach()

# No preset of a platform's own: the Linux trees come from the table, through the preset
# "linux" given a row.
file(READ "${FUENTE}/CMakePresets.json" presets)
string(REGEX MATCHALL "\"name\": \"linux-[a-z0-9]+\"" propios "${presets}")
if(propios)
  list(APPEND errores "CMakePresets.json has presets of platforms of their own: ${propios}")
endif()

# The README: each platform's preset and names, and no preset of a platform with no row.
file(READ "${FUENTE}/README.md" leame)
foreach(fila ${filas})
  string(REGEX MATCH "^[^ \t]+" preset "${fila}")
  set(nombres ${fila_${preset}})
  if(NOT preset STREQUAL "test")
    list(APPEND nombres ${preset})
  endif()
  foreach(nombre ${nombres})
    string(FIND "${leame}" "`${nombre}`" donde)
    if(donde EQUAL -1)
      list(APPEND errores "README.md does not name `${nombre}` (${preset})")
    endif()
  endforeach()
endforeach()
string(REGEX MATCHALL "`linux-[a-z0-9]+`" nombrados "${leame}")
list(REMOVE_DUPLICATES nombrados)
foreach(nombrado ${nombrados})
  string(REPLACE "`" "" nombrado "${nombrado}")
  if(NOT nombrado IN_LIST filas_cruzadas)
    list(APPEND errores "README.md names ${nombrado}, which has no row")
  endif()
endforeach()

# The README's install line: for each row, its sed turns the machine's uname -m word (the
# row's processor) into the name of that row's tarball, and of no other row's.
string(REGEX MATCH "arch=\\$\\(uname -m \\| sed '([^']*)'\\)" linea "${leame}")
set(guion "${CMAKE_MATCH_1}")
string(REGEX MATCH "tar -xzf pila-[^ ]*-\\$arch-([^ *]*)\\*\\.tar\\.gz" linea_tar "${leame}")
set(cola "${CMAKE_MATCH_1}")
if(guion STREQUAL "" OR linea_tar STREQUAL "")
  list(APPEND errores "README.md has no install line arch=$(uname -m | sed '...') and tar -xzf pila-V-$arch-...*.tar.gz")
else()
  foreach(fila ${filas})
    string(REGEX MATCH "^[^ \t]+" preset "${fila}")
    FilaDePlataforma(preset ${preset} f)
    execute_process(COMMAND sh -c "printf '%s\\n' \"$1\" | sed \"$0\"" "${guion}" "${f_procesador}"
                    OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(abiertos "")
    foreach(otra ${filas})
      string(REGEX MATCH "^[^ \t]+" otro "${otra}")
      FilaDePlataforma(preset ${otro} o)
      string(FIND "${o_archivo}" "${arch}-${cola}" donde)
      if(donde EQUAL 0)
        list(APPEND abiertos ${otro})
      endif()
    endforeach()
    if(NOT abiertos STREQUAL preset)
      list(APPEND errores "README.md's install line takes uname -m '${f_procesador}' (${preset}) to pila-V-${arch}-${cola}*.tar.gz, which is [${abiertos}]'s, not ${preset}'s (${f_archivo})")
    endif()
  endforeach()
endif()

# A compiler for a processor that no table can have a row for (there is none of the name):
# this machine's, saying it makes programs for it. The program is configured all the same,
# saying so, and with nothing to pack.
set(ninguno ningun-procesador-linux-gnu)
file(REMOVE_RECURSE "${DESTINO}")
file(MAKE_DIRECTORY "${DESTINO}")
file(WRITE "${DESTINO}/ajeno-g++"
  "#!/bin/sh\ncase \" $* \" in *' -dumpmachine '*) echo ${ninguno}; exit 0 ;; esac\nexec '${COMPILADOR}' \"$@\"\n")
file(CHMOD "${DESTINO}/ajeno-g++" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
execute_process(
  COMMAND ${CMAKE_COMMAND} -S "${FUENTE}" -B "${DESTINO}/arbol" -DCMAKE_CXX_COMPILER=${DESTINO}/ajeno-g++
          -DCMAKE_BUILD_TYPE=Release
  RESULT_VARIABLE fallo OUTPUT_VARIABLE salida ERROR_VARIABLE salida)
string(REGEX REPLACE "[ \n]+" " " salida "${salida}")
if(fallo)
  list(APPEND errores "a compiler for ${ninguno} does not configure the program: ${salida}")
elseif(NOT salida MATCHES "${ninguno}, which has no row in [^ ]*/cmake/plataformas.txt: the program is built, but not packed")
  list(APPEND errores "a compiler for ${ninguno} configured without saying that it has no row: ${salida}")
endif()
if(EXISTS "${DESTINO}/arbol/CPackConfig.cmake")
  list(APPEND errores "a compiler for ${ninguno} left a package configuration")
endif()

if(errores)
  string(REPLACE ";" "\n  " errores "${errores}")
  message(FATAL_ERROR "the table of platforms:\n  ${errores}")
endif()

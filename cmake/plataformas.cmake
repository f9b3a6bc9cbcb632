# Reads the table of platforms, plataformas.txt beside this file.
set(PILA_TABLA_DE_PLATAFORMAS ${CMAKE_CURRENT_LIST_DIR}/plataformas.txt)
# The columns' names, from the table's own heading line.
file(STRINGS "${PILA_TABLA_DE_PLATAFORMAS}" PILA_COLUMNAS_DE_PLATAFORMA REGEX "^# preset " LIMIT_COUNT 1)
string(REGEX REPLACE "^# +" "" PILA_COLUMNAS_DE_PLATAFORMA "${PILA_COLUMNAS_DE_PLATAFORMA}")
string(REGEX REPLACE "[ \t]+" ";" PILA_COLUMNAS_DE_PLATAFORMA "${PILA_COLUMNAS_DE_PLATAFORMA}")

# Finds the row whose `columna` holds `valor` and sets, for each column, `prefijo`_<column>
# in the caller's scope ("-" becomes empty); `prefijo`_ENCONTRADA tells whether it found one.
function(FilaDePlataforma columna valor prefijo)
  file(STRINGS "${PILA_TABLA_DE_PLATAFORMAS}" filas REGEX "^[^#]")
  list(FIND PILA_COLUMNAS_DE_PLATAFORMA ${columna} indice)
  set(${prefijo}_ENCONTRADA FALSE PARENT_SCOPE)
  foreach(fila ${filas})
    string(REGEX REPLACE "[ \t]+" ";" campos "${fila}")
    list(GET campos ${indice} campo)
    if(NOT campo STREQUAL valor)
      continue()
    endif()
    foreach(nombre ${PILA_COLUMNAS_DE_PLATAFORMA})
      list(POP_FRONT campos campo)
      if(campo STREQUAL "-")
        set(campo "")
      endif()
      set(${prefijo}_${nombre} "${campo}" PARENT_SCOPE)
    endforeach()
    set(${prefijo}_ENCONTRADA TRUE PARENT_SCOPE)
    return()
  endforeach()
endfunction()

# ProgramaDinamico(<build tree> <variable>): whether the tree links its program dynamically,
# configured so (PILA_ESTATICO=OFF, as a distribution builds it); no tree, a released
# program, is static.
function(ProgramaDinamico arbol variable)
  set(${variable} OFF PARENT_SCOPE)
  if(arbol)
    load_cache("${arbol}" READ_WITH_PREFIX arbol_ PILA_ESTATICO)
    if(DEFINED arbol_PILA_ESTATICO AND NOT arbol_PILA_ESTATICO)
      set(${variable} ON PARENT_SCOPE)
    endif()
  endif()
endfunction()

# The Linux row of the platform the C++ compiler makes programs for: the one whose triplet is
# what the compiler says it targets, or else (a distribution that names its compilers
# otherwise, x86_64-redhat-linux) the one whose processor is that target's first word.
# It is the compiler's, not the build machine's: under linux32 an amd64 compiler still
# makes amd64 programs. `prefijo`_ENCONTRADA tells whether there is one; `prefijo`_DESTINO
# is the compiler's target.
function(FilaDelCompilador prefijo)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${CMAKE_CXX_COMPILER_ARG1} -dumpmachine
    OUTPUT_VARIABLE destino OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE fallo)
  if(fallo OR destino STREQUAL "")
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} -dumpmachine failed: the platform cannot be told")
  endif()
  FilaDePlataforma(triplete "${destino}" fila)
  if(NOT fila_ENCONTRADA)
    string(REGEX REPLACE "-.*" "" procesador "${destino}")
    FilaDePlataforma(procesador "${procesador}" fila)
  endif()
  if(NOT fila_sistema STREQUAL "linux")
    set(fila_ENCONTRADA FALSE)
  endif()
  foreach(nombre ${PILA_COLUMNAS_DE_PLATAFORMA} ENCONTRADA)
    set(${prefijo}_${nombre} "${fila_${nombre}}" PARENT_SCOPE)
  endforeach()
  set(${prefijo}_DESTINO "${destino}" PARENT_SCOPE)
endfunction()

# Checks that a program is one of the platform's, as its row in plataformas.txt says: its
# ELF header's class, byte order and machine, the float ABI where the row names one, and
# that it is linked statically (no interpreter, no shared library needed).
#   cmake -DPROGRAMA=<program> -DPLATAFORMA=<preset of a row> [-DREADELF=<readelf>]
#         -P comprobar-programa.cmake
include(${CMAKE_CURRENT_LIST_DIR}/plataformas.cmake)
FilaDePlataforma(preset "${PLATAFORMA}" fila)
if(NOT fila_ENCONTRADA)
  message(FATAL_ERROR "no platform '${PLATAFORMA}' in ${PILA_TABLA_DE_PLATAFORMAS}")
endif()
if(NOT READELF)
  find_program(READELF readelf REQUIRED)
endif()
function(Fallar)
  string(JOIN "" texto ${ARGN})
  message(FATAL_ERROR "${PROGRAMA}: ${texto}")
endfunction()

# e_ident: the magic, EI_CLASS (1: 32-bit, 2: 64-bit), EI_DATA (1: LSB, 2: MSB); e_machine
# at offset 18, two bytes in that order.
file(READ "${PROGRAMA}" cabecera LIMIT 20 HEX)
if(NOT cabecera MATCHES "^7f454c46(0[12])(0[12])........................(..)(..)$")
  Fallar("not an ELF file")
endif()
set(clase 32)
if(CMAKE_MATCH_1 STREQUAL "02")
  set(clase 64)
endif()
set(orden LSB)
set(maquina "${CMAKE_MATCH_4}${CMAKE_MATCH_3}")
if(CMAKE_MATCH_2 STREQUAL "02")
  set(orden MSB)
  set(maquina "${CMAKE_MATCH_3}${CMAKE_MATCH_4}")
endif()
math(EXPR maquina "0x${maquina}")
if(NOT clase EQUAL fila_clase OR NOT orden STREQUAL fila_orden OR NOT maquina EQUAL fila_maquina)
  Fallar("ELF ${clase}-bit ${orden}, machine ${maquina}, where ${PLATAFORMA} is "
         "${fila_clase}-bit ${fila_orden}, machine ${fila_maquina}")
endif()

# Floats in VFP registers (armhf) or not (armel): readelf -A shows the tag only for the former.
if(fila_flotante)
  execute_process(COMMAND ${READELF} -A "${PROGRAMA}" OUTPUT_VARIABLE atributos RESULT_VARIABLE fallo)
  if(fallo)
    Fallar("readelf -A failed")
  endif()
  string(REGEX MATCH "Tag_ABI_VFP_args: VFP registers" registros "${atributos}")
  if(fila_flotante STREQUAL "hard" AND NOT registros)
    Fallar("does not pass floats in VFP registers, as ${PLATAFORMA}'s hard-float ABI does:\n${atributos}")
  elseif(fila_flotante STREQUAL "soft" AND registros)
    Fallar("passes floats in VFP registers, which ${PLATAFORMA}'s soft-float ABI does not:\n${atributos}")
  elseif(NOT fila_flotante MATCHES "^(hard|soft)$")
    message(FATAL_ERROR "the float ABI of ${PLATAFORMA} in ${PILA_TABLA_DE_PLATAFORMAS} is '${fila_flotante}': hard or soft")
  endif()
endif()

# Static: no program interpreter, and no shared library named in its dynamic section.
execute_process(COMMAND ${READELF} -lW "${PROGRAMA}" OUTPUT_VARIABLE segmentos RESULT_VARIABLE fallo)
if(fallo)
  Fallar("readelf -l failed")
endif()
execute_process(COMMAND ${READELF} -dW "${PROGRAMA}" OUTPUT_VARIABLE dinamica RESULT_VARIABLE fallo)
if(fallo)
  Fallar("readelf -d failed")
endif()
if(segmentos MATCHES "[ \n]INTERP " OR dinamica MATCHES "\\(NEEDED\\)")
  Fallar("not linked statically:\n${segmentos}\n${dinamica}")
endif()

# The dialogue's code as the page's module has it: compiled with no optimisation and with
# debug locations, so that each source line is code of its own, and with clang's sanitizer
# coverage, a callback at the head of every block (no-prune: every block, not only those
# coverage needs) and before every store. Compiled to textual IR, which web/rastro.mjs reads
# into the table of what each block runs (the page's lines.json) and gives back with each
# block's guard numbered, then compiled on to objects. Only the page's module tells where
# the stack lives, to draw it.
find_program(PILA_NODE node REQUIRED NO_CMAKE_FIND_ROOT_PATH)
add_library(pila_ir OBJECT ${pila_dialogo_fuentes})
CodigoDelPrograma(pila_ir)
target_link_libraries(pila_ir PUBLIC numero)
target_compile_definitions(pila_ir PRIVATE PILA_VISTA_DE_LA_PILA)
target_compile_options(pila_ir PRIVATE -O0 -g -fsanitize-coverage=trace-pc-guard,trace-stores,no-prune -S -emit-llvm)
# The console is not shown: its blocks tell only where its calls begin and return, and it
# keeps the code the optimiser makes of it, and no callback at its stores.
set_source_files_properties(console/consola.cpp TARGET_DIRECTORY pila_ir PROPERTIES
  COMPILE_OPTIONS "-Oz;-fno-sanitize-coverage=trace-stores")

set(PILA_RASTRO_MOSTRADOS app/menu.cpp stack/pila.cpp)
set(PILA_RASTRO_TABLA ${PROJECT_BINARY_DIR}/rastro/lineas.json)
set(carpeta ${PROJECT_BINARY_DIR}/rastro)
set(etiquetados "")
set(objetos "")
foreach(fuente ${pila_dialogo_fuentes})
  string(REPLACE "/" "-" nombre ${fuente})
  list(APPEND etiquetados ${carpeta}/${nombre}.ll)
  list(APPEND objetos ${carpeta}/${nombre}.o)
endforeach()
string(REPLACE ";" "," mostrados "${PILA_RASTRO_MOSTRADOS}")
add_custom_command(OUTPUT ${PILA_RASTRO_TABLA} ${etiquetados}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${carpeta}
  COMMAND ${PILA_NODE} ${PROJECT_SOURCE_DIR}/web/rastro.mjs ${PILA_RASTRO_TABLA} ${PROJECT_SOURCE_DIR}
          ${mostrados} ${carpeta} $<TARGET_OBJECTS:pila_ir>
  DEPENDS pila_ir $<TARGET_OBJECTS:pila_ir> ${PROJECT_SOURCE_DIR}/web/rastro.mjs
  VERBATIM COMMAND_EXPAND_LISTS)
foreach(etiquetado objeto IN ZIP_LISTS etiquetados objetos)
  add_custom_command(OUTPUT ${objeto}
    COMMAND ${CMAKE_CXX_COMPILER} --target=${CMAKE_CXX_COMPILER_TARGET} -c ${etiquetado} -o ${objeto}
    DEPENDS ${etiquetado}
    VERBATIM)
endforeach()
set_source_files_properties(${objetos} PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)
add_library(pila_dialogo STATIC web/rastro.cpp ${objetos})
CodigoDelPrograma(pila_dialogo)
target_link_libraries(pila_dialogo PUBLIC numero)

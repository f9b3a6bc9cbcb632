# Configures the sources for other systems, with this machine's compiler, static as the
# release asks, and checks the program's link line: -static (or -static-pie) for Linux, not for macOS (whose linker makes no static
# program) nor FreeBSD.
#   cmake -DFUENTE=<sources> -DDESTINO=<folder> -DCOMPILADOR=<C++ compiler> -P enlace.cmake
file(REMOVE_RECURSE "${DESTINO}")
foreach(sistema Linux Darwin FreeBSD)
  set(arbol "${DESTINO}/${sistema}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S "${FUENTE}" -B "${arbol}" -DCMAKE_SYSTEM_NAME=${sistema}
            -DCMAKE_CXX_COMPILER=${COMPILADOR} -DCMAKE_TRY_COMPILE_TARGET_TYPE=STATIC_LIBRARY
            -DCMAKE_BUILD_TYPE=Release -DPILA_ESTATICO=ON -DBUILD_TESTING=OFF
    RESULT_VARIABLE fallo OUTPUT_QUIET)
  if(fallo)
    message(FATAL_ERROR "configuring for ${sistema} failed")
  endif()
  file(READ "${arbol}/CMakeFiles/pila.dir/link.txt" enlace)
  string(REGEX MATCH "(^| )-static(-pie)?( |$)" estatico "${enlace}")
  if(sistema STREQUAL "Linux" AND NOT estatico)
    message(FATAL_ERROR "for Linux the program is not linked static:\n${enlace}")
  elseif(NOT sistema STREQUAL "Linux" AND estatico)
    message(FATAL_ERROR "for ${sistema} the program is linked static:\n${enlace}")
  endif()
endforeach()

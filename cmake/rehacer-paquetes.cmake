# Run by CPack once it has made the packages (CPACK_POST_BUILD_SCRIPTS): each .deb, tarball
# and ZIP is made again from what it holds, so that its bytes depend on nothing but that:
# not on who builds it (CPack's archives record the builder's user and group, its ZIP their
# numbers), nor on the filesystem (the order it lists a folder in, and, in a .deb's
# Installed-Size, the size it gives a folder), nor on the umask. Every member is owned by
# root (0/0), in byte order of its path, dated with the packages' time, 0755 for folders
# and programs and 0644 for the rest. The Debian package is made by dpkg-deb, its
# Installed-Size counted as dpkg-gencontrol counts it (each file's size in KiB rounded up,
# each folder 1) and its Built-Using naming the glibc the program was linked against.
set(fecha "$ENV{SOURCE_DATE_EPOCH}")
if(NOT fecha MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH is not set: the packages cannot be dated")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/ejecutar.cmake)

# Modes and times as a package must record them, whatever the umask left.
function(Normalizar carpeta)
  Ejecutar(find "${carpeta}" -type d -exec chmod 0755 {} +)
  Ejecutar(find "${carpeta}" -type f -perm -u+x -exec chmod 0755 {} +)
  Ejecutar(find "${carpeta}" -type f ! -perm -u+x -exec chmod 0644 {} +)
  Ejecutar(find "${carpeta}" -exec touch -h -d @${fecha} {} +)
endfunction()

foreach(herramienta dpkg-deb zip)
  find_program(PILA_${herramienta} ${herramienta})
endforeach()
foreach(paquete ${CPACK_PACKAGE_FILES})
  if((paquete MATCHES "\\.deb$" AND NOT PILA_dpkg-deb) OR (paquete MATCHES "\\.zip$" AND NOT PILA_zip))
    message(WARNING "dpkg-deb or zip is not installed: ${paquete} is left as CPack made it, "
                    "with the builder's user and the filesystem's order in it")
    continue()
  endif()
  set(obra "${paquete}.rehecho")
  file(REMOVE_RECURSE "${obra}")
  file(MAKE_DIRECTORY "${obra}")
  if(paquete MATCHES "\\.deb$")
    Ejecutar(dpkg-deb -R "${paquete}" "${obra}/raiz")
    Normalizar("${obra}/raiz")
    set(kib 0)
    file(GLOB_RECURSE contenido LIST_DIRECTORIES true "${obra}/raiz/*")
    foreach(entrada ${contenido})
      if(entrada MATCHES "/raiz/DEBIAN(/|$)")
        continue()
      elseif(IS_DIRECTORY "${entrada}")
        math(EXPR kib "${kib} + 1")
      else()
        file(SIZE "${entrada}" bytes)
        math(EXPR kib "${kib} + (${bytes} + 1023) / 1024")
      endif()
    endforeach()
    file(READ "${obra}/raiz/DEBIAN/control" control)
    string(REGEX REPLACE "\nInstalled-Size: [0-9]+\n" "\nInstalled-Size: ${kib}\n" control "${control}")
    if(CPACK_PILA_BUILT_USING)
      string(REGEX REPLACE "\nDescription:" "\nBuilt-Using: ${CPACK_PILA_BUILT_USING}\nDescription:" control "${control}")
    endif()
    file(WRITE "${obra}/raiz/DEBIAN/control" "${control}")
    Ejecutar(touch -h -d @${fecha} "${obra}/raiz/DEBIAN/control")
    file(REMOVE "${paquete}")
    execute_process(COMMAND dpkg-deb --root-owner-group -Zgzip -z9 --build "${obra}/raiz" "${paquete}"
                    OUTPUT_QUIET RESULT_VARIABLE fallo)
    if(fallo)
      message(FATAL_ERROR "dpkg-deb could not make ${paquete} again")
    endif()
  elseif(paquete MATCHES "\\.tar\\.gz$" OR paquete MATCHES "\\.zip$")
    Ejecutar(${CMAKE_COMMAND} -E chdir "${obra}" ${CMAKE_COMMAND} -E tar xf "${paquete}")
    Normalizar("${obra}")
    file(GLOB raices RELATIVE "${obra}" "${obra}/*")
    file(REMOVE "${paquete}")
    if(paquete MATCHES "\\.zip$")
      # zip -X records no owner and no extra time field; TZ=UTC0 makes its local times UTC's.
      execute_process(
        COMMAND sh -c "find \"$@\" | LC_ALL=C sort | TZ=UTC0 zip -X -9 -q -@ \"$0\"" "${paquete}" ${raices}
        WORKING_DIRECTORY "${obra}" RESULT_VARIABLE fallo)
    else()
      execute_process(
        COMMAND sh -c "tar --sort=name --format=gnu --owner=root:0 --group=root:0 --mtime=@${fecha} -cf - \"$@\" | gzip -9n > \"$0\""
                "${paquete}" ${raices}
        WORKING_DIRECTORY "${obra}" RESULT_VARIABLE fallo)
    endif()
    if(fallo)
      message(FATAL_ERROR "could not make ${paquete} again")
    endif()
  endif()
  file(REMOVE_RECURSE "${obra}")
endforeach()

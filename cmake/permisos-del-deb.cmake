# Run by CPack once it has made the packages (CPACK_POST_BUILD_SCRIPTS): a .deb is an ar
# archive whose three members' modes CPack takes from the files it wrote, that is from the
# umask (0664 under umask 0002). Each member's mode is set to 0644, as dpkg-deb sets it.
foreach(paquete ${CPACK_PACKAGE_FILES})
  if(NOT paquete MATCHES "\\.deb$")
    continue()
  endif()
  file(SIZE "${paquete}" tamano)
  set(cabecera 8) # after "!<arch>\n"
  while(cabecera LESS tamano)
    # A member's header is 60 bytes: the mode at 40 (8 bytes), the size at 48 (10 bytes).
    file(READ "${paquete}" campo OFFSET ${cabecera} LIMIT 60)
    string(SUBSTRING "${campo}" 48 10 largo)
    string(STRIP "${largo}" largo)
    math(EXPR posicion "${cabecera} + 40")
    execute_process(
      COMMAND sh -c "printf '100644  ' | dd of=\"$0\" bs=1 seek=\"$1\" conv=notrunc status=none" "${paquete}" ${posicion}
      RESULT_VARIABLE fallo)
    if(fallo)
      message(FATAL_ERROR "cannot set the members' modes in ${paquete}")
    endif()
    # The next header follows the member, padded to an even offset.
    math(EXPR cabecera "${cabecera} + 60 + ${largo} + (${largo} % 2)")
  endwhile()
endforeach()

# CPack's pre-build script: the staging folders' modes as asked, not as the umask left them.
file(GLOB_RECURSE carpetas LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(carpeta ${carpetas} "${CPACK_TEMPORARY_DIRECTORY}")
  if(IS_DIRECTORY "${carpeta}" AND NOT IS_SYMLINK "${carpeta}")
    file(CHMOD "${carpeta}" PERMISSIONS ${CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
  endif()
endforeach()

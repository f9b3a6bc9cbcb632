# Run by CPack once it has installed what a package holds into its staging folder, before it
# makes the package (CPACK_PRE_BUILD_SCRIPTS): the folders there were made through mkdir,
# which the umask masks (0700 under umask 077, 0775 under 0002), whatever permissions the
# install rules asked for; a package records them as it finds them. Every folder is given
# the permissions the packages ask for (CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS).
file(GLOB_RECURSE carpetas LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(carpeta ${carpetas} "${CPACK_TEMPORARY_DIRECTORY}")
  if(IS_DIRECTORY "${carpeta}" AND NOT IS_SYMLINK "${carpeta}")
    file(CHMOD "${carpeta}" PERMISSIONS ${CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
  endif()
endforeach()

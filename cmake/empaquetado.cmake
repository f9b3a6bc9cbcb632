# What is installed, and the packages made of it: a Debian package on Linux, a ZIP on Windows.

set(PILA_MANTENEDOR "The pila developers <pila@example.org>" CACHE STRING
    "The Debian package's Maintainer: a name and an address in angle brackets")

set(CPACK_PACKAGE_NAME pila)
set(CPACK_PACKAGE_VENDOR "The pila developers")
set(CPACK_PACKAGE_CONTACT "${PILA_MANTENEDOR}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "stack of whole numbers worked through a console menu")
set(CPACK_PACKAGE_DESCRIPTION "pila keeps a stack of up to 11 signed 32-bit whole numbers and lets
one person push, pop, show the top and list them through a numbered menu in
Spanish on the console. Every line is written out the moment it is complete,
numbers follow one precise grammar (decimal, or hexadecimal with $, x or 0x),
and a failure of the console streams ends the run with a one-line report and
the system's error number, so it behaves the same in a terminal, in a pipe and
in a script.")
set(CPACK_STRIP_FILES ON)

if(WIN32)
  # The ZIP: pila.exe, the licence and the README side by side.
  install(TARGETS pila RUNTIME DESTINATION .)
  install(FILES LICENSE README.md DESTINATION .)
  set(CPACK_GENERATOR ZIP)
  include(CPack)
  return()
endif()

# The files that carry a date (the manual page, the changelog, the packages' time stamps)
# are dated at every build, all from the one time of the sources.
set(debian ${PROJECT_BINARY_DIR}/debian)
add_custom_target(pila_fecha ALL
  COMMAND ${CMAKE_COMMAND} -DFUENTE=${PROJECT_SOURCE_DIR} -DARBOL=${PROJECT_BINARY_DIR}
          -DVERSION=${PROJECT_VERSION} -DMANTENEDOR=${PILA_MANTENEDOR}
          -P ${PROJECT_SOURCE_DIR}/cmake/fechar.cmake
  BYPRODUCTS ${PROJECT_BINARY_DIR}/pila.1 ${debian}/changelog ${PROJECT_BINARY_DIR}/fecha
  VERBATIM)

# From source: the program, its manual page (with the version filled in) and the licence.
install(TARGETS pila RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programa)
install(FILES ${PROJECT_BINARY_DIR}/pila.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT fuentes)
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT fuentes)

# The Debian package holds the manual page and the changelog compressed, and the licence as
# a machine-readable copyright file. gzip -n leaves out the name and the time, so the
# bytes depend on the text alone.
file(READ LICENSE licencia)
string(REGEX REPLACE "^[^\n]*\n\n[^\n]*\n\n" "" licencia "${licencia}")
string(REGEX REPLACE "\n+$" "" licencia "${licencia}")
string(REPLACE "\n\n" "\n.\n" licencia "${licencia}")
string(REPLACE "\n" "\n " licencia "${licencia}")
file(WRITE ${debian}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: pila
Upstream-Contact: ${PILA_MANTENEDOR}

Files: *
Copyright: 2026 The pila developers
License: Expat
 ${licencia}
")
add_custom_command(OUTPUT ${debian}/pila.1.gz ${debian}/changelog.gz
  COMMAND gzip -9n -c ${PROJECT_BINARY_DIR}/pila.1 > ${debian}/pila.1.gz
  COMMAND gzip -9n -c ${debian}/changelog > ${debian}/changelog.gz
  DEPENDS ${PROJECT_BINARY_DIR}/pila.1 ${debian}/changelog
  VERBATIM)
add_custom_target(pila_debian ALL DEPENDS ${debian}/pila.1.gz ${debian}/changelog.gz)
add_dependencies(pila_debian pila_fecha)
install(FILES ${debian}/pila.1.gz DESTINATION share/man/man1 COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${debian}/copyright ${debian}/changelog.gz DESTINATION share/doc/pila
        COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES cmake/lintian-overrides DESTINATION share/lintian/overrides RENAME pila
        COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL programa debian)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PILA_MANTENEDOR}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A static build needs no shared library; otherwise let dpkg-shlibdeps name what it needs.
if(pila_estatico)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
else()
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
# Reproducible: every time stamp in the package is the time the build dated the manual
# page with. This runs when the package is made, not when it is configured.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackFecha.cmake)
file(WRITE ${CPACK_PROJECT_CONFIG_FILE} "
file(STRINGS \"${PROJECT_BINARY_DIR}/fecha\" fecha LIMIT_COUNT 1)
set(ENV{SOURCE_DATE_EPOCH} \"\${fecha}\")
")
include(CPack)

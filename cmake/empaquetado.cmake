# What is installed, and the packages made of it: on Linux a Debian package, an RPM package
# and a tarball of the static program; on Windows a ZIP; for WASI a tarball of the module. cmake/paquetes.cmake makes each,
# once, from these settings (CPack's, which it reads from the tree's CPackConfig.cmake):
# the RPM package through CPack, the others from what `cmake --install` stages for them. The
# targets paquete_deb, paquete_rpm and paquete_tgz (paquete_zip on Windows) make one into
# the tree's package/. A plain build makes none of what only the packages hold (the notices,
# the changelogs, the Debian files): the packaging targets make it, with Debian's tools.

set(PILA_MANTENEDOR "The pila developers <pila@example.org>" CACHE STRING
    "Who makes the packages (the Debian Maintainer, the RPM Packager): a name and an address in angle brackets")

set(CPACK_PACKAGE_NAME pila)
set(CPACK_PACKAGE_VENDOR "The pila developers")
set(CPACK_PACKAGE_CONTACT "${PILA_MANTENEDOR}")
set(PILA_SITIO "https://example.org/pila" CACHE STRING
    "The project's home page, in the packages (the Debian Homepage, the RPM URL)")
set(CPACK_PACKAGE_HOMEPAGE_URL "${PILA_SITIO}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "stack of whole numbers worked through a console menu")
set(CPACK_PACKAGE_DESCRIPTION "pila keeps a stack of up to ${PILA_CASILLAS} signed 32-bit whole numbers and lets
one person push, pop, show the top and list them through a numbered menu in
Spanish on the console. Every line is written out the moment it is complete,
numbers follow one precise grammar (decimal, or hexadecimal with $, x or 0x),
and a failure of the console streams ends the run with a one-line report and
the system's error number, so it behaves the same in a terminal, in a pipe and
in a script.")
# A release build's program is stripped as it is linked (CMakeLists.txt): the packages hold
# it as it is, the program the tests ran. Any other build's is stripped as it is packed
# (cmake --install --strip).
if(CMAKE_BUILD_TYPE MATCHES "^(Release|MinSizeRel)$")
  set(CPACK_STRIP_FILES OFF)
else()
  set(CPACK_STRIP_FILES ON)
endif()

# The permissions a package records are the ones set here, not what the build's umask left
# on the folders it made (0775 under umask 0002, 0700 under 077): these settings ask for
# them, but go through mkdir, which the umask still masks, so the staging folders are given
# them again before each package is made.
set(permisos_de_carpeta OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${permisos_de_carpeta})
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${permisos_de_carpeta})
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/permisos-de-carpetas.cmake)

# The files that carry a date (the manual page, the packages' time stamps, and for the
# packages the changelogs) are dated at every build, all from the one time of the sources.
set(debian ${PROJECT_BINARY_DIR}/debian)
add_custom_target(pila_fecha ALL
  COMMAND ${CMAKE_COMMAND} -DFUENTE=${PROJECT_SOURCE_DIR} -DARBOL=${PROJECT_BINARY_DIR}
          -DVERSION=${PROJECT_VERSION} -DMANTENEDOR=${PILA_MANTENEDOR} -DCASILLAS=${PILA_CASILLAS}
          -P ${PROJECT_SOURCE_DIR}/cmake/fechar.cmake
  BYPRODUCTS ${PROJECT_BINARY_DIR}/pila.1 ${PROJECT_BINARY_DIR}/fecha
  VERBATIM)
add_custom_target(pila_cambios
  COMMAND ${CMAKE_COMMAND} -DFUENTE=${PROJECT_SOURCE_DIR} -DARBOL=${PROJECT_BINARY_DIR}
          -DVERSION=${PROJECT_VERSION} -DMANTENEDOR=${PILA_MANTENEDOR} -DCAMBIOS=ON
          -P ${PROJECT_SOURCE_DIR}/cmake/fechar.cmake
  BYPRODUCTS ${debian}/changelog ${PROJECT_BINARY_DIR}/rpm/changelog
  VERBATIM)

# Reproducible: every time stamp in the RPM package is the time the build dated the manual
# page with. This runs when CPack makes it, not when the tree is configured; it also picks
# what it holds. CPack makes nothing else: cmake/paquetes.cmake makes the other kinds.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackPorGenerador.cmake)
file(WRITE ${CPACK_PROJECT_CONFIG_FILE} "
file(STRINGS \"${PROJECT_BINARY_DIR}/fecha\" fecha LIMIT_COUNT 1)
set(ENV{SOURCE_DATE_EPOCH} \"\${fecha}\")
set(ENV{TZ} UTC0)
if(NOT CPACK_GENERATOR STREQUAL \"RPM\")
  message(FATAL_ERROR \"CPack makes the RPM package only: the \${CPACK_GENERATOR} is made by \"
                      \"cmake --build ${PROJECT_BINARY_DIR} --target paquete_<kind> (cmake/paquetes.cmake)\")
endif()
# What the linker's map of the program showed linked in (cmake/avisos.cmake): its licence.
file(STRINGS \"${PROJECT_BINARY_DIR}/licencia-spdx\" CPACK_RPM_PACKAGE_LICENSE LIMIT_COUNT 1)
set(CPACK_COMPONENTS_ALL programa rpm)
")

# The notices of what is linked into the program come from the linker's map of it: the
# archives and start files it took, and the copyright files of the Debian packages that hold
# them on the build machine (cmake/avisos.cmake). They are written when the program is linked:
# licencias.txt, and for the packages the program's licence in SPDX (the RPM's License),
# the Debian copyright file and the glibc of its Built-Using.
set(PILA_MAPA ${PROJECT_BINARY_DIR}/pila.map)
# paquete_<kind>: makes the tree's package of that kind (cmake/paquetes.cmake) into the
# tree's package/, once what it holds (the targets in ARGN) is built.
function(Paquete tipo)
  string(TOLOWER "paquete_${tipo}" objetivo)
  add_custom_target(${objetivo}
    COMMAND ${CMAKE_COMMAND} -DARBOL=${PROJECT_BINARY_DIR} -DTIPOS=${tipo}
            -DDESTINO=${PROJECT_BINARY_DIR}/package -P ${PROJECT_SOURCE_DIR}/cmake/paquetes.cmake
    VERBATIM)
  add_dependencies(${objetivo} ${ARGN})
endfunction()
function(AvisosDelEnlace sistema)
  target_link_options(pila PRIVATE "LINKER:-Map=${PILA_MAPA}")
  set(escritos ${PROJECT_BINARY_DIR}/licencias.txt ${PROJECT_BINARY_DIR}/avisos-leidos)
  if(sistema STREQUAL linux)
    list(APPEND escritos ${PROJECT_BINARY_DIR}/licencia-spdx ${PROJECT_BINARY_DIR}/debian/copyright
                         ${PROJECT_BINARY_DIR}/built-using)
  endif()
  # Where its glibc comes from: Debian's archive, the cross compiler's copy, or (not
  # fetched) the compiler's own.
  set(origen "${PILA_FILA_glibc}")
  if(origen STREQUAL "debian" AND NOT PILA_GLIBC_CARPETA)
    set(origen sistema)
  endif()
  add_custom_command(OUTPUT ${escritos}
    COMMAND ${CMAKE_COMMAND} -DMAPA=${PILA_MAPA} -DARBOL=${PROJECT_BINARY_DIR} -DFUENTE=${PROJECT_SOURCE_DIR}
            -DSISTEMA=${sistema} -DVERSION=${PROJECT_VERSION} -DMANTENEDOR=${PILA_MANTENEDOR}
            -DGLIBC=${PILA_GLIBC_CARPETA} -DORIGEN_DEL_GLIBC=${origen}
            -P ${PROJECT_SOURCE_DIR}/cmake/avisos.cmake
    DEPENDS pila ${PROJECT_SOURCE_DIR}/cmake/avisos.cmake ${PROJECT_SOURCE_DIR}/cmake/licencias.cmake
            ${PROJECT_SOURCE_DIR}/cmake/texto-de-campo.cmake
            ${PROJECT_SOURCE_DIR}/LICENSE
    VERBATIM)
  add_custom_target(pila_avisos DEPENDS ${escritos})
endfunction()

if(WIN32)
  # The ZIP: pila.exe, the licence, the notices of what is linked into it and the README
  # side by side. The program is
  # linked stripped (CMakeLists.txt): CPack's strip would write the time into its header.
  set(CPACK_STRIP_FILES OFF)
  AvisosDelEnlace(windows)
  install(TARGETS pila RUNTIME DESTINATION . COMPONENT programa)
  install(FILES LICENSE README.md DESTINATION . COMPONENT programa)
  install(FILES ${PROJECT_BINARY_DIR}/licencias.txt DESTINATION . COMPONENT zip EXCLUDE_FROM_ALL)
  set(CPACK_GENERATOR ZIP)
  include(CPack)
  Paquete(ZIP pila pila_fecha pila_avisos)
  return()
endif()

# From source: the program, its manual page (with the version filled in) and the licence.
install(TARGETS pila RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programa)
install(FILES ${PROJECT_BINARY_DIR}/pila.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT fuentes)
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT fuentes)

# The module's tarball: the module as small as binaryen makes it, stripped of its names and of
# the producers' section; the licence; the notices of the C and C++ libraries linked into it
# (wasi-libc; libc++, libc++abi and the compiler's built-ins, under LLVM's licence), from
# Debian's copyright files, which the page gives too; and the README.
if(PILA_WASI)
  file(GLOB llvm /usr/share/doc/libc++-*-dev-wasm32/copyright)
  list(GET llvm 0 llvm)
  set(PILA_AVISOS_WASI "wasi-libc, the C library in the module=/usr/share/doc/wasi-libc/copyright"
      "libc++, libc++abi and compiler-rt, the C++ library and the compiler's built-ins in the module=${llvm}")
  find_program(PILA_WASM_OPT wasm-opt)
  set(modulo ${PROJECT_BINARY_DIR}/modulo/pila.wasm)
  add_custom_command(OUTPUT ${modulo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/modulo
    COMMAND ${PILA_WASM_OPT} -Oz --strip-debug --strip-producers $<TARGET_FILE:pila> -o ${modulo}
    DEPENDS pila
    VERBATIM)
  add_custom_target(pila_modulo DEPENDS ${modulo})
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/licencias.txt ${PROJECT_BINARY_DIR}/avisos-leidos
    COMMAND ${CMAKE_COMMAND} -DDESTINO=${PROJECT_BINARY_DIR}/licencias.txt -DLEIDOS=${PROJECT_BINARY_DIR}/avisos-leidos
            "-DCABECERA=The licences of what the module pila.wasm is made of: its own, and those of the libraries linked into it."
            "-DAVISOS=pila=${PROJECT_SOURCE_DIR}/LICENSE;${PILA_AVISOS_WASI}" -P ${PROJECT_SOURCE_DIR}/cmake/licencias.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/cmake/licencias.cmake
    VERBATIM)
  add_custom_target(pila_avisos DEPENDS ${PROJECT_BINARY_DIR}/licencias.txt)
  set(CPACK_ARCHIVO "pila-${PROJECT_VERSION}-${PILA_FILA_archivo}")
  install(FILES ${modulo} LICENSE README.md ${PROJECT_BINARY_DIR}/licencias.txt
          DESTINATION . COMPONENT archivo EXCLUDE_FROM_ALL)
  set(CPACK_GENERATOR TGZ)
  include(CPack)
  Paquete(TGZ pila_modulo pila_fecha pila_avisos)
  return()
endif()

# Packages are made for Linux only; elsewhere (macOS, FreeBSD) what is installed from source
# is all.
if(NOT LINUX)
  return()
endif()
# Nor for a build under the sanitizers or for fuzzing, which nobody is given, nor for a
# compiler whose platform has no row of the table.
if(PILA_SANITIZADORES OR PILA_FUZZ OR NOT PILA_FILA_ENCONTRADA)
  return()
endif()
AvisosDelEnlace(linux)

# The names of the architecture are those of the table's row of the platform the compiler
# makes programs for (PILA_FILA_*, CMakeLists.txt).
# The tarball: one folder holding the static program, its manual page, the licence and the
# README, to unpack and run on any distribution.
set(CPACK_ARCHIVO "pila-${PROJECT_VERSION}-${PILA_FILA_archivo}")
install(TARGETS pila RUNTIME DESTINATION . COMPONENT archivo EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_BINARY_DIR}/pila.1 LICENSE README.md ${PROJECT_BINARY_DIR}/licencias.txt
        DESTINATION . COMPONENT archivo EXCLUDE_FROM_ALL)

# The Debian package holds the manual page and the changelog compressed, and the licence
# and the notices as a machine-readable copyright file (written with the notices, above).
# Its fields are these CPACK_DEBIAN_ settings, and the glibc of its Built-Using the one the
# notices found linked in.
# gzip -n leaves out the name and the time, so the bytes depend on the text alone.
# gzip reads and writes through its standard streams: given a path, it refuses one of more
# than 1,024 bytes.
add_custom_command(OUTPUT ${debian}/pila.1.gz ${debian}/changelog.gz
  COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${PROJECT_BINARY_DIR}/pila.1 ${debian}/pila.1.gz
  COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${debian}/changelog ${debian}/changelog.gz
  DEPENDS ${PROJECT_BINARY_DIR}/pila.1 ${debian}/changelog
  VERBATIM)
add_custom_target(pila_debian DEPENDS ${debian}/pila.1.gz ${debian}/changelog.gz)
add_dependencies(pila_debian pila_fecha pila_cambios)
install(FILES ${debian}/pila.1.gz DESTINATION share/man/man1 COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${debian}/copyright ${debian}/changelog.gz DESTINATION share/doc/pila
        COMPONENT debian EXCLUDE_FROM_ALL)
# lintian's overrides, each with its reason, for what applies to this package's program.
set(anulaciones "\
# The program is stripped as it is linked, so that the tests run the bytes that ship; the
# linker keeps the version strings of the compilers that made its objects and its
# libraries' in .comment.
pila: binary-has-unneeded-section .comment [usr/bin/pila]
# The notices quote GCC's copyright file as Debian ships it, which names the GPL by its link.
pila: copyright-refers-to-symlink-license usr/share/common-licenses/GPL
")
if(pila_estatico AND PILA_PIE)
  string(APPEND anulaciones "\
# A static PIE is a position-independent file with no interpreter and no shared library
# needed, which lintian takes for a shared library.
pila: shared-library-lacks-prerequisites [usr/bin/pila]
")
elseif(pila_estatico)
  string(APPEND anulaciones "\
# Linked static on purpose: with no loader and no shared library to map it starts faster.
pila: statically-linked-binary [usr/bin/pila]
")
endif()
file(CONFIGURE OUTPUT ${debian}/lintian-overrides CONTENT "${anulaciones}")
install(FILES ${debian}/lintian-overrides DESTINATION share/lintian/overrides RENAME pila
        COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR RPM)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PILA_MANTENEDOR}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${PILA_FILA_debian})
# A static build needs no shared library; otherwise let dpkg-shlibdeps name what it needs.
if(pila_estatico)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
else()
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

# The RPM package: the program, the manual page compressed, the licence marked as such, and
# a changelog. rpmbuild is kept from touching the program (it would strip it with this
# machine's tools, whatever its architecture) and from recording the build's host and
# clock: every file takes the packages' time, older ones too (a file the last commit did
# not change may be older in a work tree than in a fresh clone), and a newer one is
# recorded with the packages' time whatever stat() says of it. The payload is gzip, whose
# bytes do not depend on how many processors made them.
install(FILES ${debian}/pila.1.gz DESTINATION share/man/man1 COMPONENT rpm EXCLUDE_FROM_ALL)
install(FILES LICENSE ${PROJECT_BINARY_DIR}/licencias.txt DESTINATION share/licenses/pila COMPONENT rpm EXCLUDE_FROM_ALL)
set(CPACK_RPM_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_ARCHITECTURE ${PILA_FILA_rpm})
set(CPACK_RPM_PACKAGE_RELEASE 1)
set(CPACK_RPM_PACKAGE_SUMMARY "Stack of whole numbers worked through a console menu")
set(CPACK_RPM_PACKAGE_GROUP "Applications/Productivity")
set(CPACK_RPM_PACKAGE_URL "${CPACK_PACKAGE_HOMEPAGE_URL}")
set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_RPM_PACKAGE_AUTOREQPROV OFF)
set(CPACK_PACKAGE_RELOCATABLE OFF)
set(CPACK_RPM_CHANGELOG_FILE ${PROJECT_BINARY_DIR}/rpm/changelog)
set(CPACK_RPM_USER_FILELIST "%license /usr/share/licenses/pila/LICENSE" "%license /usr/share/licenses/pila/licencias.txt")
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION /usr/share/licenses /usr/share/man /usr/share/man/man1)
set(CPACK_RPM_SPEC_MORE_DEFINE "%define packager ${PILA_MANTENEDOR}
%define _buildhost pila
%define use_source_date_epoch_as_buildtime 1
%define clamp_mtime_to_source_date_epoch 1
%define _build_id_links none
%define _binary_payload w9.gzdio
%define __spec_install_post /usr/bin/find %{buildroot} -exec /usr/bin/touch -h -d @$SOURCE_DATE_EPOCH {} +
%define __os_install_post %{nil}
%define debug_package %{nil}")
include(CPack)
foreach(tipo DEB RPM TGZ)
  Paquete(${tipo} pila pila_debian pila_avisos)
endforeach()

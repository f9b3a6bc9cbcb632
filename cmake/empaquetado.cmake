# What is installed, and the packages: on Linux a .deb, an .rpm and a tarball; on Windows a
# ZIP; for WASI a tarball of the module. cmake/paquetes.cmake makes them from these (CPack's)
# settings; the targets paquete_<kind> make one into package/. What only the packages hold
# (notices, changelogs, Debian files) is made by those targets alone.

# (A release names who publishes it: `bash hacer release` sets both from PILA_PUBLICADOR.
# These say a package is not one.)
set(PILA_MANTENEDOR "pila unreleased build <pila@example.org>" CACHE STRING
    "Who makes the packages (the Debian Maintainer, the RPM Packager): a name and an address in angle brackets")

set(CPACK_PACKAGE_NAME pila)
set(CPACK_PACKAGE_VENDOR "The pila developers")
set(CPACK_PACKAGE_CONTACT "${PILA_MANTENEDOR}")
set(PILA_SITIO "https://example.org/pila-unreleased" CACHE STRING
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
# A release build is stripped as linked; any other as packed.
if(CMAKE_BUILD_TYPE MATCHES "^(Release|MinSizeRel)$")
  set(CPACK_STRIP_FILES OFF)
else()
  set(CPACK_STRIP_FILES ON)
endif()

# The folders' modes, not the umask's: mkdir still masks these, so the staging folders get
# them again before each package.
set(permisos_de_carpeta OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${permisos_de_carpeta})
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${permisos_de_carpeta})
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/permisos-de-carpetas.cmake)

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

# Read when CPack makes the RPM package (its one kind): its time, licence and contents.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackPorGenerador.cmake)
file(WRITE ${CPACK_PROJECT_CONFIG_FILE} "
file(STRINGS \"${PROJECT_BINARY_DIR}/fecha\" fecha LIMIT_COUNT 1)
set(ENV{SOURCE_DATE_EPOCH} \"\${fecha}\")
set(ENV{TZ} UTC0)
if(NOT CPACK_GENERATOR STREQUAL \"RPM\")
  message(FATAL_ERROR \"CPack makes the RPM package only: the \${CPACK_GENERATOR} is made by \"
                      \"cmake --build ${PROJECT_BINARY_DIR} --target paquete_<kind> (cmake/paquetes.cmake)\")
endif()
file(STRINGS \"${PROJECT_BINARY_DIR}/licencia-spdx\" CPACK_RPM_PACKAGE_LICENSE LIMIT_COUNT 1)
set(CPACK_COMPONENTS_ALL rpm)
")

# The notices, from the linker's map (cmake/avisos.cmake).
set(PILA_MAPA ${PROJECT_BINARY_DIR}/pila.map)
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
  set(escritos ${PROJECT_BINARY_DIR}/licencias.txt)
  if(sistema STREQUAL linux)
    list(APPEND escritos ${PROJECT_BINARY_DIR}/licencia-spdx ${PROJECT_BINARY_DIR}/debian/copyright
                         ${PROJECT_BINARY_DIR}/built-using)
  endif()
  # Its glibc: debian (fetched), cruzada, or sistema (the compiler's own).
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

# The row's released files (dist/entrega.txt): each one's members, as the component of its
# kind, from where the tree has them (by path, else by name), or the program; a target
# paquete_<kind> for each kind, and pila_entrega, what they all need (the targets given).
function(InstalarEntrega)
  EntregaDeLaFila(PILA_FILA ${PROJECT_VERSION} entrega)
  add_custom_target(pila_entrega)
  add_dependencies(pila_entrega ${ARGN})
  set(origen_pila.1 ${PROJECT_BINARY_DIR}/pila.1)
  set(origen_licencias.txt ${PROJECT_BINARY_DIR}/licencias.txt)
  set(origen_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
  set(origen_README.md ${PROJECT_SOURCE_DIR}/README.md)
  set(origen_pila.1.gz ${debian}/pila.1.gz)
  set(origen_changelog.gz ${debian}/changelog.gz)
  set(origen_copyright ${debian}/copyright)
  set(origen_usr/share/lintian/overrides/pila ${debian}/lintian-overrides)
  set(origen_pila.wasm ${PROJECT_BINARY_DIR}/modulo/pila.wasm)
  set(origen_ejecutar.mjs ${PROJECT_SOURCE_DIR}/wasi/ejecutar.mjs)
  set(licencias "")
  foreach(tipo ${entrega})
    Paquete(${tipo} pila_entrega)
    string(TOLOWER ${tipo} componente)
    set(CPACK_PILA_${tipo} "${entrega_${tipo}}" PARENT_SCOPE)
    foreach(miembro ${entrega_${tipo}_MIEMBROS})
      get_filename_component(carpeta "${miembro}" DIRECTORY)
      get_filename_component(nombre "${miembro}" NAME)
      # (A package installs under its prefix, /usr.)
      if(tipo MATCHES "^(DEB|RPM)$")
        string(REGEX REPLACE "^usr/?" "" carpeta "${carpeta}")
      endif()
      if(carpeta STREQUAL "")
        set(carpeta .)
      endif()
      if(tipo STREQUAL "RPM" AND miembro MATCHES "^usr/share/licenses/")
        list(APPEND licencias "%license /${miembro}")
      endif()
      if(DEFINED origen_${miembro})
        install(FILES ${origen_${miembro}} DESTINATION ${carpeta} RENAME ${nombre} COMPONENT ${componente} EXCLUDE_FROM_ALL)
      elseif(DEFINED origen_${nombre})
        install(FILES ${origen_${nombre}} DESTINATION ${carpeta} COMPONENT ${componente} EXCLUDE_FROM_ALL)
      elseif(nombre STREQUAL "pila${CMAKE_EXECUTABLE_SUFFIX}")
        install(TARGETS pila RUNTIME DESTINATION ${carpeta} COMPONENT ${componente} EXCLUDE_FROM_ALL)
      else()
        message(FATAL_ERROR "${PILA_ENTREGA}: the tree makes no ${miembro} for ${entrega_${tipo}}")
      endif()
    endforeach()
  endforeach()
  set(CPACK_RPM_USER_FILELIST "${licencias}" PARENT_SCOPE)
endfunction()

if(WIN32)
  # (Stripped as linked: CPack's strip would write the time into its header.)
  set(CPACK_STRIP_FILES OFF)
  AvisosDelEnlace(windows)
  install(TARGETS pila RUNTIME DESTINATION .)
  install(FILES LICENSE README.md DESTINATION .)
  if(NOT PILA_FILA_sistema)
    include(${PROJECT_SOURCE_DIR}/cmake/plataformas.cmake)
    FilaDePlataforma(preset windows PILA_FILA)
  endif()
  InstalarEntrega(pila pila_fecha pila_avisos)
  include(CPack)
  return()
endif()

install(TARGETS pila RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_BINARY_DIR}/pila.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The module as small as binaryen makes it, with the notices of wasi-libc and LLVM's libraries.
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
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/licencias.txt
    COMMAND ${CMAKE_COMMAND} -DDESTINO=${PROJECT_BINARY_DIR}/licencias.txt
            "-DCABECERA=The licences of what the module pila.wasm is made of: its own, and those of the libraries linked into it."
            "-DAVISOS=pila=${PROJECT_SOURCE_DIR}/LICENSE;${PILA_AVISOS_WASI}" -P ${PROJECT_SOURCE_DIR}/cmake/licencias.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/cmake/licencias.cmake
    VERBATIM)
  add_custom_target(pila_avisos DEPENDS ${PROJECT_BINARY_DIR}/licencias.txt)
  InstalarEntrega(pila_modulo pila_fecha pila_avisos)
  include(CPack)
  return()
endif()

if(NOT LINUX)
  return()
endif()
# Packages: Linux rows only, not sanitizer or fuzz builds.
if(PILA_SANITIZADORES OR PILA_FUZZ OR NOT PILA_FILA_ENCONTRADA)
  return()
endif()
AvisosDelEnlace(linux)

# gzip through its streams: it refuses a path of more than 1,024 bytes.
add_custom_command(OUTPUT ${debian}/pila.1.gz ${debian}/changelog.gz
  COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${PROJECT_BINARY_DIR}/pila.1 ${debian}/pila.1.gz
  COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${debian}/changelog ${debian}/changelog.gz
  DEPENDS ${PROJECT_BINARY_DIR}/pila.1 ${debian}/changelog
  VERBATIM)
add_custom_target(pila_debian DEPENDS ${debian}/pila.1.gz ${debian}/changelog.gz)
add_dependencies(pila_debian pila_fecha pila_cambios)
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
InstalarEntrega(pila pila_debian pila_avisos)

set(CPACK_GENERATOR RPM)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PILA_MANTENEDOR}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${PILA_FILA_debian})
if(pila_estatico)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
else()
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

# rpmbuild neither strips the program (with this machine's tools) nor records the host or the
# clock: every file takes the packages' time, older ones too; a gzip payload, the same bytes
# on any number of processors.
set(CPACK_RPM_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_RPM_FILE_NAME ${CPACK_PILA_RPM})
set(CPACK_RPM_PACKAGE_ARCHITECTURE ${PILA_FILA_rpm})
set(CPACK_RPM_PACKAGE_RELEASE 1)
set(CPACK_RPM_PACKAGE_SUMMARY "Stack of whole numbers worked through a console menu")
set(CPACK_RPM_PACKAGE_GROUP "Applications/Productivity")
set(CPACK_RPM_PACKAGE_URL "${CPACK_PACKAGE_HOMEPAGE_URL}")
set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_RPM_PACKAGE_AUTOREQPROV OFF)
set(CPACK_PACKAGE_RELOCATABLE OFF)
set(CPACK_RPM_CHANGELOG_FILE ${PROJECT_BINARY_DIR}/rpm/changelog)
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

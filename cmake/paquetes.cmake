# Makes a tree's packages into DESTINO from what `cmake --install` stages (the .deb by
# dpkg-deb, the tarball by tar and gzip, the ZIP by zip; the .rpm by CPack's rpmbuild), with
# nothing of the builder in them: every member root's, in byte order, dated with the tree's
# `fecha`, 0755 or 0644, whatever the filesystem or the umask.
#   cmake -DARBOL=<build tree> -DTIPOS=<DEB;RPM;TGZ, or ZIP> -DDESTINO=<folder> -P paquetes.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/ejecutar.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/texto-de-campo.cmake)
include("${ARBOL}/CPackConfig.cmake")
file(STRINGS "${ARBOL}/fecha" fecha LIMIT_COUNT 1)
if(NOT fecha MATCHES "^[0-9]+$")
  message(FATAL_ERROR "${ARBOL}/fecha holds no time: the packages cannot be dated")
endif()
set(ENV{SOURCE_DATE_EPOCH} "${fecha}")
set(CPACK_PILA_BUILT_USING "")
if(EXISTS "${ARBOL}/built-using")
  file(STRINGS "${ARBOL}/built-using" CPACK_PILA_BUILT_USING LIMIT_COUNT 1)
endif()
get_filename_component(cpack "${CMAKE_COMMAND}" DIRECTORY)
set(cpack "${cpack}/cpack")
set(ENV{TZ} UTC0)
# (A package of links to the build tree, CMAKE_INSTALL_MODE's, would hold nothing.)
unset(ENV{CMAKE_INSTALL_MODE})
file(MAKE_DIRECTORY "${DESTINO}")
get_filename_component(DESTINO "${DESTINO}" ABSOLUTE)

# The package's component (cmake/empaquetado.cmake) under `prefijo` into `raiz`, with a
# package's modes and times.
function(Preparar raiz prefijo componente)
  file(REMOVE_RECURSE "${raiz}")
  file(MAKE_DIRECTORY "${raiz}")
  set(despojar "")
  if(CPACK_STRIP_FILES)
    set(despojar --strip)
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env "DESTDIR=${raiz}" ${CMAKE_COMMAND} --install "${ARBOL}" --component ${componente}
            --prefix "${prefijo}" ${despojar}
    OUTPUT_QUIET RESULT_VARIABLE fallo)
  if(fallo)
    message(FATAL_ERROR "cmake --install ${ARBOL} --component ${componente} failed")
  endif()
  Ejecutar(find "${raiz}" -type d -exec chmod 0755 {} +)
  Ejecutar(find "${raiz}" -type f -perm -u+x -exec chmod 0755 {} +)
  Ejecutar(find "${raiz}" -type f ! -perm -u+x -exec chmod 0644 {} +)
  Ejecutar(find "${raiz}" -exec touch -h -d @${fecha} {} +)
endfunction()


set(obra "${DESTINO}/.paquetes")
foreach(tipo ${TIPOS})
  if(tipo STREQUAL "DEB")
    set(raiz "${obra}/deb")
    Preparar("${raiz}" /usr deb)
    # Installed-Size as dpkg-gencontrol counts it; md5sums in byte order.
    set(kib 0)
    set(sumas "")
    file(GLOB_RECURSE contenido LIST_DIRECTORIES true RELATIVE "${raiz}" "${raiz}/*")
    list(SORT contenido)
    foreach(entrada ${contenido})
      if(IS_DIRECTORY "${raiz}/${entrada}")
        math(EXPR kib "${kib} + 1")
      else()
        file(SIZE "${raiz}/${entrada}" bytes)
        math(EXPR kib "${kib} + (${bytes} + 1023) / 1024")
        file(MD5 "${raiz}/${entrada}" suma)
        string(APPEND sumas "${suma}  ${entrada}\n")
      endif()
    endforeach()
    set(depende "")
    if(CPACK_DEBIAN_PACKAGE_SHLIBDEPS)
      file(WRITE "${obra}/shlibdeps/debian/control" "Source: ${CPACK_PACKAGE_NAME}\n\nPackage: ${CPACK_PACKAGE_NAME}\nArchitecture: any\n")
      execute_process(COMMAND dpkg-shlibdeps -O "${raiz}/usr/bin/${CPACK_PACKAGE_NAME}"
                      WORKING_DIRECTORY "${obra}/shlibdeps" OUTPUT_VARIABLE shlibs RESULT_VARIABLE fallo)
      if(fallo OR NOT shlibs MATCHES "shlibs:Depends=([^\n]+)")
        message(FATAL_ERROR "dpkg-shlibdeps could not tell what the program needs")
      endif()
      set(depende "Depends: ${CMAKE_MATCH_1}\n")
    endif()
    set(usado "")
    if(CPACK_PILA_BUILT_USING)
      set(usado "Built-Using: ${CPACK_PILA_BUILT_USING}\n")
    endif()
    TextoDeCampo("${CPACK_PACKAGE_DESCRIPTION}" descripcion)
    file(MAKE_DIRECTORY "${raiz}/DEBIAN")
    file(WRITE "${raiz}/DEBIAN/control"
"Package: ${CPACK_PACKAGE_NAME}
Version: ${CPACK_PACKAGE_VERSION}
Architecture: ${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}
Maintainer: ${CPACK_DEBIAN_PACKAGE_MAINTAINER}
Installed-Size: ${kib}
${depende}${usado}Section: ${CPACK_DEBIAN_PACKAGE_SECTION}
Priority: ${CPACK_DEBIAN_PACKAGE_PRIORITY}
Homepage: ${CPACK_PACKAGE_HOMEPAGE_URL}
Description: ${CPACK_PACKAGE_DESCRIPTION_SUMMARY}
 ${descripcion}
")
    file(WRITE "${raiz}/DEBIAN/md5sums" "${sumas}")
    Ejecutar(chmod 0755 "${raiz}/DEBIAN")
    Ejecutar(chmod 0644 "${raiz}/DEBIAN/control" "${raiz}/DEBIAN/md5sums")
    Ejecutar(touch -h -d @${fecha} "${raiz}/DEBIAN" "${raiz}/DEBIAN/control" "${raiz}/DEBIAN/md5sums")
    set(paquete "${DESTINO}/${CPACK_PILA_DEB}")
    execute_process(COMMAND dpkg-deb --root-owner-group -Zgzip -z9 --build "${raiz}" "${paquete}"
                    OUTPUT_QUIET RESULT_VARIABLE fallo)
    if(fallo)
      message(FATAL_ERROR "dpkg-deb could not make ${paquete}")
    endif()
  elseif(tipo STREQUAL "TGZ" OR tipo STREQUAL "ZIP")
    string(REGEX REPLACE "\\.(tar\\.gz|zip)$" "" nombre "${CPACK_PILA_${tipo}}")
    string(TOLOWER ${tipo} componente)
    set(raiz "${obra}/archivo")
    Preparar("${raiz}" "/${nombre}" ${componente})
    if(tipo STREQUAL "TGZ")
      set(paquete "${DESTINO}/${nombre}.tar.gz")
      execute_process(
        COMMAND sh -c "tar --sort=name --format=gnu --owner=root:0 --group=root:0 --mtime=@$1 -cf - \"$2\" | gzip -9n > \"$0\""
                "${paquete}" ${fecha} "${nombre}"
        WORKING_DIRECTORY "${raiz}" RESULT_VARIABLE fallo)
    else()
      # zip -X records no owner and no extra time field; TZ=UTC0 makes its local times UTC's.
      set(paquete "${DESTINO}/${nombre}.zip")
      execute_process(
        COMMAND sh -c "find \"$1\" | LC_ALL=C sort | TZ=UTC0 zip -X -9 -q -@ \"$0\"" "${paquete}" "${nombre}"
        WORKING_DIRECTORY "${raiz}" RESULT_VARIABLE fallo)
    endif()
    if(fallo)
      message(FATAL_ERROR "could not make ${paquete}")
    endif()
  elseif(tipo STREQUAL "RPM")
    # rpmbuild cannot work in a path with a space in it, where the tree may be.
    string(RANDOM LENGTH 12 azar)
    set(temporal "/tmp/pila-rpm-${azar}")
    execute_process(COMMAND ${cpack} --config "${ARBOL}/CPackConfig.cmake" -G RPM -B "${temporal}"
                    OUTPUT_QUIET ERROR_VARIABLE errores RESULT_VARIABLE fallo)
    # (CPack says which file it wrote for rpmbuild: news to nobody.)
    string(REGEX REPLACE "CPackRPM: Will use GENERATED [^\n]*\n" "" errores "${errores}")
    if(fallo)
      file(REMOVE_RECURSE "${temporal}")
      message(FATAL_ERROR "cpack could not make the RPM package: ${errores}")
    endif()
    if(errores)
      message(NOTICE "${errores}")
    endif()
    file(GLOB hecho "${temporal}/*.rpm")
    file(COPY ${hecho} DESTINATION "${DESTINO}")
    file(REMOVE_RECURSE "${temporal}")
  else()
    message(FATAL_ERROR "no package of kind ${tipo}: DEB, RPM, TGZ or ZIP")
  endif()
endforeach()
file(REMOVE_RECURSE "${obra}")

# Debian's own packages of another architecture, fetched with apt-get (checked against
# Debian's signed index) and unpacked, not installed, into a folder of their own under
# build/ beside the sources:
#   raiz/            what the packages hold
#   paquetes         a line per package: its name, version, source and source version
#   PACKAGE.lista    the files each package holds
# Fetching needs the architecture in apt's list (dpkg --add-architecture ARCH, then apt-get
# update), as .ci/run sets up. apt reads only that architecture's lists, and keeps their
# cache in build/apt, one for each architecture (a machine may keep none, and then apt reads
# every list again at every call; with every architecture's in one cache, of some 240 MB,
# each call still took seconds).

# VersionPropia(<package> <prefix>): the build machine's own package of that name, whose
# version the packages fetched for other architectures take: <prefix>_ARQUITECTURA (the
# machine's Debian architecture), <prefix>_VERSION (the package's) and <prefix>_FUENTE (its
# source's, what a Built-Using names). An error where the machine has none.
function(VersionPropia paquete prefijo)
  execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE propia OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND dpkg-query -W "-f=\${Version}|\${source:Version}" ${paquete}:${propia}
                  OUTPUT_VARIABLE versiones RESULT_VARIABLE fallo ERROR_QUIET)
  if(fallo OR NOT versiones MATCHES "^([^|]+)\\|(.+)$")
    message(FATAL_ERROR "the build machine has no ${paquete}, whose version the packages for other "
                        "architectures take")
  endif()
  set(${prefijo}_ARQUITECTURA "${propia}" PARENT_SCOPE)
  set(${prefijo}_VERSION "${CMAKE_MATCH_1}" PARENT_SCOPE)
  set(${prefijo}_FUENTE "${CMAKE_MATCH_2}" PARENT_SCOPE)
endfunction()

# CarpetaDeDebian(<kind> <architecture> <version> <variable>): the folder, under build/<kind>,
# of the packages of that kind fetched for that architecture at that version.
function(CarpetaDeDebian clase arquitectura version variable)
  string(REPLACE ":" "%3a" nombre "${arquitectura}-${version}")
  get_filename_component(carpeta "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../build/${clase}/${nombre}" ABSOLUTE)
  set(${variable} "${carpeta}" PARENT_SCOPE)
endfunction()

# PaquetesDeDebian(<folder> <architecture> <version> <package>...): those packages of that
# architecture, each at that version, in <folder>, fetched where <folder>/paquetes is not
# yet there.
function(PaquetesDeDebian carpeta arquitectura version)
  # One fetch at a time, as trees are configured side by side: apt's cache is shared.
  get_filename_component(cache "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../build/apt" ABSOLUTE)
  file(MAKE_DIRECTORY "${cache}")
  file(LOCK "${cache}" DIRECTORY GUARD FUNCTION TIMEOUT 900 RESULT_VARIABLE bloqueo)
  if(bloqueo)
    message(FATAL_ERROR "apt's cache in ${cache} could not be locked: ${bloqueo}")
  endif()
  if(EXISTS "${carpeta}/paquetes")
    return()
  endif()
  message(STATUS "Fetching Debian's ${ARGN} ${version} for ${arquitectura} into ${carpeta}")
  set(obra "${carpeta}.obra")
  file(REMOVE_RECURSE "${obra}")
  file(MAKE_DIRECTORY "${obra}")
  # Fetched into a folder of a short path: apt writes to / where the working folder's path
  # is over 1,024 bytes. As root apt fetches as its own user, who may not write there: it
  # is told to stay root.
  string(RANDOM LENGTH 12 azar)
  set(descarga "/tmp/pila-debian-${azar}")
  if(DEFINED ENV{TMPDIR} AND IS_DIRECTORY "$ENV{TMPDIR}")
    set(descarga "$ENV{TMPDIR}/pila-debian-${azar}")
  endif()
  file(MAKE_DIRECTORY "${descarga}")
  set(pedidos "")
  foreach(paquete ${ARGN})
    list(APPEND pedidos "${paquete}:${arquitectura}=${version}")
  endforeach()
  execute_process(
    COMMAND apt-get download -q=2 -o APT::Sandbox::User=root -o Dir::Cache=${cache}
            -o APT::Architecture=${arquitectura} -o APT::Architectures=${arquitectura}
            -o Dir::Cache::pkgcache=pkgcache-${arquitectura}.bin -o Dir::Cache::srcpkgcache= ${pedidos}
    WORKING_DIRECTORY "${descarga}" RESULT_VARIABLE fallo ERROR_VARIABLE error)
  if(fallo)
    file(REMOVE_RECURSE "${descarga}")
    message(FATAL_ERROR "Debian's ${ARGN} for ${arquitectura} at ${version} (the build machine's) "
                        "cannot be fetched: ${error}Add the architecture to apt's list "
                        "(dpkg --add-architecture ${arquitectura}; apt-get update), as .ci/run does.")
  endif()
  set(registro "")
  foreach(paquete ${ARGN})
    file(GLOB deb "${descarga}/${paquete}_*_${arquitectura}.deb")
    execute_process(COMMAND dpkg-deb -x "${deb}" "${obra}/raiz" RESULT_VARIABLE fallo)
    execute_process(COMMAND dpkg-deb -f "${deb}" Version Source OUTPUT_VARIABLE campos RESULT_VARIABLE fallo_campos)
    execute_process(COMMAND dpkg-deb --fsys-tarfile "${deb}" COMMAND tar -t
                    OUTPUT_FILE "${obra}/${paquete}.lista" RESULT_VARIABLE fallo_lista)
    if(fallo OR fallo_campos OR fallo_lista)
      message(FATAL_ERROR "${deb} cannot be unpacked")
    endif()
    string(REGEX MATCH "Version: ([^\n]+)" _ "${campos}")
    set(version_del_paquete "${CMAKE_MATCH_1}")
    # Source: NAME, or NAME (VERSION) where the binary's version is another.
    set(fuente "${paquete}")
    set(version_de_la_fuente "${version_del_paquete}")
    if(campos MATCHES "Source: ([^ \n]+)( \\(([^)]+)\\))?")
      set(fuente "${CMAKE_MATCH_1}")
      if(CMAKE_MATCH_3)
        set(version_de_la_fuente "${CMAKE_MATCH_3}")
      endif()
    endif()
    string(APPEND registro "${paquete} ${version_del_paquete} ${fuente} ${version_de_la_fuente}\n")
  endforeach()
  file(REMOVE_RECURSE "${descarga}")
  file(WRITE "${obra}/paquetes" "${registro}")
  file(REMOVE_RECURSE "${carpeta}")
  file(RENAME "${obra}" "${carpeta}")
endfunction()

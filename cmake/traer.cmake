# Fetches from Debian's archive what the Linux programs and the cross-built unit tests link,
# before any tree is configured: for each platform of cmake/plataformas.txt whose glibc is
# Debian's, its architecture's libc6 and libc6-dev (glibc-ARCH) and that glibc's source
# package (fuentes/glibc_VERSION, which the release holds beside the programs), and for each
# one cross-built its libgtest-dev (googletest-ARCH); for the WASI row, Debian 12's own Node
# (node-ARCH, under which the module's runner is tested too). Each is taken at the newest version
# the archive has for that architecture (the suite with its updates and its security
# archive, as apt's lists say), the glibc at the newest whose source the archive gives too,
# so that what the builder has installed never changes the programs. The folder's
# `versiones` records what was chosen, a line each: "KIND-ARCH VERSION". Given VERSIONES (a
# `versiones` written before), takes those versions instead, as a second build of the
# release must. Fetching needs the architecture in apt's list and a deb-src entry
# (dpkg --add-architecture ARCH, then apt-get update), as .ci/run sets up. apt's cache is
# kept in DESTINO/apt, one for each architecture, reading only that architecture's lists.
#   cmake -DDESTINO=<folder> [-DPLATAFORMAS=<presets>] [-DVERSIONES=<file>] -P traer.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/plataformas.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/debian.cmake)
if(NOT DESTINO)
  message(FATAL_ERROR "usage: cmake -DDESTINO=<folder> [-DPLATAFORMAS=<presets>] [-DVERSIONES=<file>] -P traer.cmake")
endif()
get_filename_component(DESTINO "${DESTINO}" ABSOLUTE)
foreach(herramienta apt-get dpkg-deb tar)
  find_program(PILA_${herramienta} ${herramienta})
  if(NOT PILA_${herramienta})
    message(FATAL_ERROR "${herramienta} is missing: Debian's glibc is fetched with apt-get and unpacked with dpkg-deb (Debian's apt and dpkg)")
  endif()
endforeach()
set(cache "${DESTINO}/apt")
file(MAKE_DIRECTORY "${cache}")
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE arquitectura_propia OUTPUT_STRIP_TRAILING_WHITESPACE)

set(fijadas "")
if(VERSIONES)
  file(STRINGS "${VERSIONES}" fijadas)
endif()
# (None named: what every program links, the Linux rows'.)
if(NOT PLATAFORMAS)
  file(STRINGS "${PILA_TABLA_DE_PLATAFORMAS}" filas REGEX "^[^#]")
  foreach(fila ${filas})
    string(REGEX MATCH "^[^ \t]+" preset "${fila}")
    FilaDePlataforma(preset "${preset}" fila)
    if(fila_sistema STREQUAL "linux")
      list(APPEND PLATAFORMAS "${preset}")
    endif()
  endforeach()
endif()

# CarpetaDeDescarga(<variable>): a new folder to download into, of a short path (apt writes
# to / where the working folder's path is over 1,024 bytes), in TMPDIR or /tmp.
function(CarpetaDeDescarga variable)
  set(base /tmp)
  if(IS_DIRECTORY "$ENV{TMPDIR}")
    set(base "$ENV{TMPDIR}")
  endif()
  string(RANDOM LENGTH 12 azar)
  file(MAKE_DIRECTORY "${base}/pila-debian-${azar}")
  set(${variable} "${base}/pila-debian-${azar}" PARENT_SCOPE)
endfunction()

# Apt(<architecture> <folder> <arguments>...): apt-get with the cache of that architecture,
# working in that folder; as root it stays root, as its own user may not write there. Sets
# `salida`.
function(Apt arquitectura descarga)
  execute_process(
    COMMAND ${PILA_apt-get} -q=2 -o APT::Sandbox::User=root -o Dir::Cache=${cache}
            -o APT::Architecture=${arquitectura} -o APT::Architectures=${arquitectura}
            -o Dir::Cache::pkgcache=pkgcache-${arquitectura}.bin -o Dir::Cache::srcpkgcache= ${ARGN}
    WORKING_DIRECTORY "${descarga}" RESULT_VARIABLE fallo OUTPUT_VARIABLE salida ERROR_VARIABLE error)
  if(fallo)
    message(FATAL_ERROR "apt-get ${ARGN} failed: ${error}Is ${arquitectura} in apt's list? "
                        "(dpkg --add-architecture ${arquitectura}; apt-get update, as .ci/run does)")
  endif()
  set(salida "${salida}" PARENT_SCOPE)
endfunction()

# VersionesDelArchivo(<architecture> <package> <variable>): every version of the package
# that Debian's archive has for the architecture, newest first (apt-cache madison's lines,
# "PACKAGE | VERSION | WHERE": none of what is installed from elsewhere).
function(VersionesDelArchivo arquitectura paquete variable)
  find_program(PILA_apt-cache apt-cache REQUIRED)
  execute_process(
    COMMAND ${PILA_apt-cache} -o Dir::Cache=${cache} -o APT::Architecture=${arquitectura}
            -o APT::Architectures=${arquitectura} -o Dir::Cache::pkgcache=pkgcache-${arquitectura}.bin
            -o Dir::Cache::srcpkgcache= madison ${paquete}:${arquitectura}
    OUTPUT_VARIABLE lista RESULT_VARIABLE fallo ERROR_VARIABLE error)
  string(REGEX MATCHALL "\\| *[^ |]+ *\\|[^\n]* Packages" filas "${lista}")
  set(versiones "")
  foreach(fila ${filas})
    string(REGEX REPLACE "^\\| *([^ |]+).*" "\\1" version "${fila}")
    list(APPEND versiones "${version}")
  endforeach()
  list(REMOVE_DUPLICATES versiones)
  if(fallo OR NOT versiones)
    message(FATAL_ERROR "apt knows no ${paquete} for ${arquitectura}: ${error}Is ${arquitectura} in apt's list? "
                        "(dpkg --add-architecture ${arquitectura}; apt-get update, as .ci/run does)")
  endif()
  set(${variable} "${versiones}" PARENT_SCOPE)
endfunction()

# FuenteDelGlibc(<version> <variable>): Debian's source package glibc of that version (its
# .dsc and the files it names, checked by apt-get against Debian's signed index), fetched
# into fuentes/glibc_VERSION unless it is there: <variable> is true where it is.
function(FuenteDelGlibc version variable)
  string(REGEX REPLACE "^[0-9]+:" "" sin_epoca "${version}")
  set(carpeta "${DESTINO}/fuentes/glibc_${sin_epoca}")
  set(${variable} YES PARENT_SCOPE)
  get_property(sin_fuente GLOBAL PROPERTY PILA_SIN_FUENTE)
  if(EXISTS "${carpeta}/glibc_${sin_epoca}.dsc")
    return()
  elseif(version IN_LIST sin_fuente)
    set(${variable} NO PARENT_SCOPE)
    return()
  endif()
  CarpetaDeDescarga(descarga)
  execute_process(
    COMMAND ${PILA_apt-get} source -q=2 --download-only -o APT::Sandbox::User=root -o Dir::Cache=${cache}
            -o APT::Architecture=${arquitectura_propia} -o APT::Architectures=${arquitectura_propia}
            -o Dir::Cache::pkgcache=pkgcache-${arquitectura_propia}.bin -o Dir::Cache::srcpkgcache= glibc=${version}
    WORKING_DIRECTORY "${descarga}" RESULT_VARIABLE fallo OUTPUT_QUIET ERROR_VARIABLE error)
  if(fallo OR NOT EXISTS "${descarga}/glibc_${sin_epoca}.dsc")
    file(REMOVE_RECURSE "${descarga}")
    string(REGEX MATCH "[^\n]+" error "${error}")
    message(STATUS "Debian's archive gives no source of glibc ${version}, which is not linked then (${error})")
    set_property(GLOBAL APPEND PROPERTY PILA_SIN_FUENTE "${version}")
    set(${variable} NO PARENT_SCOPE)
    return()
  endif()
  # (Copied, then renamed: the download folder may be on another filesystem.)
  file(GLOB descargados "${descarga}/*")
  file(REMOVE_RECURSE "${carpeta}" "${carpeta}.obra")
  file(MAKE_DIRECTORY "${carpeta}.obra")
  file(COPY ${descargados} DESTINATION "${carpeta}.obra")
  file(REMOVE_RECURSE "${descarga}")
  file(RENAME "${carpeta}.obra" "${carpeta}")
endfunction()

# Traer(<kind> <architecture> <package>...): those packages, all at one version of the
# first, into their folder, unless it holds them: the one fixed for KIND-ARCH, or else the
# newest the archive has; for the glibc, the newest whose source the archive gives too, as
# the source goes with the programs linked with it.
set(elegidas "")
function(Traer clase arquitectura)
  CarpetaDeDebian("${DESTINO}" ${clase} ${arquitectura} carpeta)
  list(GET ARGN 0 primero)
  set(versiones "")
  foreach(linea ${fijadas})
    if(linea MATCHES "^${clase}-${arquitectura} (.+)$")
      set(versiones "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  if(NOT versiones)
    VersionesDelArchivo(${arquitectura} ${primero} versiones)
  endif()
  set(version "")
  foreach(candidata ${versiones})
    if(NOT clase STREQUAL glibc)
      set(version "${candidata}")
      break()
    endif()
    FuenteDelGlibc("${candidata}" con_fuente)
    if(con_fuente)
      set(version "${candidata}")
      break()
    endif()
  endforeach()
  if(NOT version)
    message(FATAL_ERROR "Debian's archive gives the source of no glibc it has for ${arquitectura} (${versiones})")
  endif()
  set(elegidas "${elegidas}${clase}-${arquitectura} ${version}\n" PARENT_SCOPE)
  set(al_dia YES)
  foreach(paquete ${ARGN})
    VersionDeLoTraido("${carpeta}" ${paquete} tenida)
    if(NOT tenida STREQUAL version)
      set(al_dia NO)
    endif()
  endforeach()
  if(al_dia)
    return()
  endif()
  message(STATUS "Fetching Debian's ${ARGN} ${version} for ${arquitectura} into ${carpeta}")
  set(obra "${carpeta}.obra")
  file(REMOVE_RECURSE "${obra}")
  file(MAKE_DIRECTORY "${obra}")
  CarpetaDeDescarga(descarga)
  set(pedidos "")
  foreach(paquete ${ARGN})
    list(APPEND pedidos "${paquete}:${arquitectura}=${version}")
  endforeach()
  Apt(${arquitectura} "${descarga}" download ${pedidos})
  set(registro "")
  foreach(paquete ${ARGN})
    file(GLOB deb "${descarga}/${paquete}_*_${arquitectura}.deb")
    execute_process(COMMAND ${PILA_dpkg-deb} -x "${deb}" "${obra}/raiz" RESULT_VARIABLE fallo)
    execute_process(COMMAND ${PILA_dpkg-deb} -f "${deb}" Version Source OUTPUT_VARIABLE campos RESULT_VARIABLE fallo_campos)
    execute_process(COMMAND ${PILA_dpkg-deb} --fsys-tarfile "${deb}" COMMAND ${PILA_tar} -t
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
  # Dated now, not as the packages date them (older than what a tree built before): a tree
  # built with another version compiles and links again.
  execute_process(COMMAND find "${obra}/raiz" -exec touch -h {} + RESULT_VARIABLE fallo)
  if(fallo)
    message(FATAL_ERROR "the files unpacked in ${obra}/raiz cannot be dated")
  endif()
  file(WRITE "${obra}/paquetes" "${registro}")
  file(REMOVE_RECURSE "${carpeta}")
  file(RENAME "${obra}" "${carpeta}")
endfunction()

# TraerNode(): Debian 12's own Node (nodejs, its libnode and the modules it loads from
# /usr/share/nodejs) for the build machine's architecture, each at the newest version, into
# node-ARCH, unless it is there: the WebAssembly module's runner is tested under it too.
function(TraerNode)
  set(arquitectura ${arquitectura_propia})
  CarpetaDeDebian("${DESTINO}" node ${arquitectura} carpeta)
  if(EXISTS "${carpeta}/paquetes")
    return()
  endif()
  message(STATUS "Fetching Debian's Node into ${carpeta}")
  CarpetaDeDescarga(descarga)
  file(REMOVE_RECURSE "${carpeta}.obra")
  file(MAKE_DIRECTORY "${carpeta}.obra")
  VersionesDelArchivo(${arquitectura} nodejs versiones)
  list(GET versiones 0 version)
  Apt(${arquitectura} "${descarga}" download nodejs:${arquitectura}=${version} libnode108:${arquitectura}=${version}
      node-acorn node-cjs-module-lexer node-undici)
  file(GLOB debs "${descarga}/*.deb")
  set(registro "")
  foreach(deb ${debs})
    execute_process(COMMAND ${PILA_dpkg-deb} -x "${deb}" "${carpeta}.obra/raiz" RESULT_VARIABLE fallo)
    if(fallo)
      message(FATAL_ERROR "${deb} cannot be unpacked")
    endif()
    get_filename_component(nombre "${deb}" NAME)
    string(APPEND registro "${nombre}\n")
  endforeach()
  file(REMOVE_RECURSE "${descarga}")
  file(WRITE "${carpeta}.obra/paquetes" "${registro}")
  file(REMOVE_RECURSE "${carpeta}")
  file(RENAME "${carpeta}.obra" "${carpeta}")
endfunction()

foreach(preset ${PLATAFORMAS})
  FilaDePlataforma(preset "${preset}" fila)
  if(NOT fila_ENCONTRADA)
    message(FATAL_ERROR "no platform '${preset}' in ${PILA_TABLA_DE_PLATAFORMAS}")
  endif()
  if(fila_sistema STREQUAL "wasi")
    TraerNode()
    continue()
  elseif(NOT fila_glibc STREQUAL "debian")
    continue()
  endif()
  Traer(glibc ${fila_debian} libc6-dev libc6)
  # The build machine's own tree links the machine's GoogleTest; a cross-built one, Debian's
  # of its architecture.
  if(NOT fila_preset STREQUAL "test")
    Traer(googletest ${fila_debian} libgtest-dev)
  endif()
endforeach()
# What was chosen, kept with what was fetched before for other platforms.
set(versiones "${DESTINO}/versiones")
set(todas "")
if(EXISTS "${versiones}")
  file(STRINGS "${versiones}" todas)
endif()
string(REGEX MATCHALL "[^\n]+" nuevas "${elegidas}")
foreach(nueva ${nuevas})
  string(REGEX REPLACE " .*" "" clave "${nueva}")
  list(FILTER todas EXCLUDE REGEX "^${clave} ")
  list(APPEND todas "${nueva}")
endforeach()
list(SORT todas)
list(JOIN todas "\n" todas)
set(texto "${todas}\n")
if(EXISTS "${versiones}")
  file(READ "${versiones}" antes)
endif()
if(NOT "${antes}" STREQUAL "${texto}")
  file(WRITE "${versiones}" "${texto}")
endif()

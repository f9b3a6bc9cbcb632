# Debian's own GNU C Library for an architecture, at the version of the build machine's: the
# programs of every Linux platform whose row says "debian" link this one, not the copy the
# cross compiler's packages carry (built once, from an older glibc, without the stable and
# security updates). Its packages, libc6 and libc6-dev for the architecture, are fetched
# and unpacked (cmake/debian.cmake) into build/glibc/ARCH-VERSION beside the sources: raiz/
# holds usr/include, usr/lib/<multiarch> and the copyright files in usr/share/doc;
# paquetes, their versions and sources; PACKAGE.lista, the files each holds, for the notices.
#   include(glibc.cmake); GlibcDeDebian(<Debian architecture> <prefix>)
# sets <prefix>_RAIZ (the unpacked root), <prefix>_CARPETA (the folder with the record),
# <prefix>_MULTIARCH (its folders' name, aarch64-linux-gnu say) and <prefix>_VERSION.
include(${CMAKE_CURRENT_LIST_DIR}/debian.cmake)

# GlibcPropio(<prefix>): the build machine's own libc6-dev, whose version every glibc fetched
# takes: <prefix>_ARQUITECTURA (the machine's Debian architecture), <prefix>_VERSION (the
# package's) and <prefix>_FUENTE (its source's, what a Built-Using names).
function(GlibcPropio prefijo)
  VersionPropia(libc6-dev propio)
  set(${prefijo}_ARQUITECTURA "${propio_ARQUITECTURA}" PARENT_SCOPE)
  set(${prefijo}_VERSION "${propio_VERSION}" PARENT_SCOPE)
  set(${prefijo}_FUENTE "${propio_FUENTE}" PARENT_SCOPE)
endfunction()

function(GlibcDeDebian arquitectura prefijo)
  GlibcPropio(propio)
  set(version "${propio_VERSION}")
  CarpetaDeDebian(glibc ${arquitectura} "${version}" carpeta)
  PaquetesDeDebian("${carpeta}" ${arquitectura} "${version}" libc6 libc6-dev)
  file(GLOB libc "${carpeta}/raiz/usr/lib/*/libc.a")
  list(LENGTH libc cuantas)
  if(NOT cuantas EQUAL 1)
    message(FATAL_ERROR "${carpeta} holds no one libc.a under usr/lib/<multiarch>: remove it to fetch it again")
  endif()
  get_filename_component(multiarch "${libc}" DIRECTORY)
  get_filename_component(multiarch "${multiarch}" NAME)
  set(${prefijo}_CARPETA "${carpeta}" PARENT_SCOPE)
  set(${prefijo}_RAIZ "${carpeta}/raiz" PARENT_SCOPE)
  set(${prefijo}_MULTIARCH "${multiarch}" PARENT_SCOPE)
  set(${prefijo}_VERSION "${version}" PARENT_SCOPE)
endfunction()

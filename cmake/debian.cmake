# Debian's own packages of an architecture, fetched with apt-get (checked against Debian's
# signed index) and unpacked, not installed, by the driver (bash hacer fetch) into a folder of their own
# under the folder of fetched packages (build/debian, or where the driver says):
#   raiz/            what the packages hold
#   paquetes         a line per package: its name, version, source and source version
#   PACKAGE.lista    the files each package holds
# A build tree only reads them; it fetches nothing.

# CarpetaDeDebian(<folder of fetched packages> <kind> <architecture> <variable>): the folder
# of the packages of that kind (glibc, googletest) fetched for that architecture.
function(CarpetaDeDebian base clase arquitectura variable)
  get_filename_component(carpeta "${base}/${clase}-${arquitectura}" ABSOLUTE)
  set(${variable} "${carpeta}" PARENT_SCOPE)
endfunction()

# VersionDeLoTraido(<folder> <package> <variable>): the version of that package in the
# folder's record; empty where it holds none.
function(VersionDeLoTraido carpeta paquete variable)
  set(${variable} "" PARENT_SCOPE)
  if(EXISTS "${carpeta}/paquetes")
    file(STRINGS "${carpeta}/paquetes" lineas REGEX "^${paquete} ")
    if(lineas MATCHES "^[^ ]+ ([^ ]+) ")
      set(${variable} "${CMAKE_MATCH_1}" PARENT_SCOPE)
    endif()
  endif()
endfunction()

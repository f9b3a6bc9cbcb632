# Writes licencias.txt, the notices of what a program is made of: a heading, then each
# notice headed by what it covers. Where a notice names a licence by its path on a Debian
# system (/usr/share/common-licenses/X), the path becomes 'section "X" at the end of this
# file', and the licence's text follows at the end, so that the file stands on its own on
# any system. Used by the packages and by the web page.
# With LEIDOS, the files it read are listed there, one a line, for the record of the build.
#   cmake -DDESTINO=<file> -DCABECERA=<heading> "-DAVISOS=<what it covers>=<file>;..."
#         [-DLEIDOS=<file>] -P licencias.cmake
set(texto "${CABECERA}\n")
set(referidas "")
set(leidos "")
foreach(aviso ${AVISOS})
  string(FIND "${aviso}" "=" igual)
  string(SUBSTRING "${aviso}" 0 ${igual} titulo)
  math(EXPR desde "${igual} + 1")
  string(SUBSTRING "${aviso}" ${desde} -1 archivo)
  file(READ "${archivo}" contenido)
  string(APPEND leidos "${archivo}\n")
  while(contenido MATCHES "(the file )?`?/usr/share/common-licenses/([A-Za-z0-9+-]+(\\.[0-9]+)*)'?( file)?")
    set(referencia "${CMAKE_MATCH_0}")
    set(nombre "${CMAKE_MATCH_2}")
    list(APPEND referidas "${nombre}")
    string(FIND "${contenido}" "${referencia}" donde)
    string(LENGTH "${referencia}" largo)
    string(SUBSTRING "${contenido}" 0 ${donde} antes)
    math(EXPR despues "${donde} + ${largo}")
    string(SUBSTRING "${contenido}" ${despues} -1 resto)
    set(contenido "${antes}section \"${nombre}\" at the end of this file${resto}")
  endwhile()
  string(APPEND texto "\n==== ${titulo}\n\n${contenido}")
endforeach()
list(REMOVE_DUPLICATES referidas)
list(SORT referidas)
foreach(nombre ${referidas})
  file(READ "/usr/share/common-licenses/${nombre}" contenido)
  string(APPEND leidos "/usr/share/common-licenses/${nombre}\n")
  string(APPEND texto "\n==== ${nombre}, the licence's text, as the notices above refer to it\n\n${contenido}")
endforeach()
file(WRITE "${DESTINO}" "${texto}")
if(LEIDOS)
  file(WRITE "${LEIDOS}" "${leidos}")
endif()

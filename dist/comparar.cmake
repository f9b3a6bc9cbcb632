# The check that two builds made the same bytes: each file named, in one folder and in the
# other, must be identical; every one that is not is named, and the run fails.
#   cmake -DPRIMERA=<folder> -DSEGUNDA=<folder> "-DARCHIVOS=<name;name...>" -P comparar.cmake
set(distintos "")
foreach(archivo ${ARCHIVOS})
  foreach(carpeta "${PRIMERA}" "${SEGUNDA}")
    if(NOT EXISTS "${carpeta}/${archivo}")
      message(FATAL_ERROR "${carpeta} holds no ${archivo}")
    endif()
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${PRIMERA}/${archivo}" "${SEGUNDA}/${archivo}"
                  RESULT_VARIABLE diferente)
  if(diferente)
    list(APPEND distintos "${archivo}")
  endif()
endforeach()
if(distintos)
  string(REPLACE ";" "\n  " distintos "${distintos}")
  message(FATAL_ERROR "two builds made other bytes (diffoscope shows where) in\n  ${distintos}\n"
                      "between ${PRIMERA} and ${SEGUNDA}")
endif()

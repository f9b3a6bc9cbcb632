# Ejecutar(COMMAND...): runs it; where it fails, stops the script, naming it.
function(Ejecutar)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE fallo)
  if(fallo)
    string(JOIN " " orden ${ARGN})
    message(FATAL_ERROR "failed (${fallo}): ${orden}")
  endif()
endfunction()

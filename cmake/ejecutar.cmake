# Ejecutar(COMMAND...): runs a command, and stops the script, naming it, where it fails.
# Shared by the scripts that make and check the packages.
function(Ejecutar)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE fallo)
  if(fallo)
    string(JOIN " " orden ${ARGN})
    message(FATAL_ERROR "failed (${fallo}): ${orden}")
  endif()
endfunction()

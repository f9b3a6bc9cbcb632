# Runs the golden transcript of the road (push 42, list, leave) with the given program.
function(ComprobarRecorrido programa)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env "PILA_PROGRAMA=${programa}"
            "${PRUEBA}" --gtest_filter=Transcripciones.DeUnArchivo/recorrido
    RESULT_VARIABLE fallo)
  if(fallo)
    message(FATAL_ERROR "${programa} failed its transcript")
  endif()
endfunction()

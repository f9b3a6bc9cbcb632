# pila's version; `cmake -P cmake/version.cmake` prints it.
set(PILA_VERSION 1.0.0)
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${PILA_VERSION}")
endif()

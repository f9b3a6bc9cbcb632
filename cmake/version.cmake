# The version of pila, read by CMakeLists.txt's project(); run as a script it prints it:
#   cmake -P cmake/version.cmake
set(PILA_VERSION 1.0.0)
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${PILA_VERSION}")
endif()

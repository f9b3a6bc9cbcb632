# A plain archive of the sources (git archive) records the time and the hash of its commit,
# so that the packages built from it are dated as a clone's are, not by the clock, and the
# release made from it names its commit.
#   cmake -DFUENTE=<sources, a git checkout> -P fecha_del_archivo.cmake
foreach(registro "fecha:%ct" "commit:%H")
  string(REPLACE ":" ";" registro "${registro}")
  list(GET registro 0 que)
  list(GET registro 1 formato)
  execute_process(COMMAND sh -c "git -C \"$0\" archive HEAD .$1-de-las-fuentes | tar -xOf -" "${FUENTE}" "${que}"
                  OUTPUT_VARIABLE archivado OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE fallo)
  execute_process(COMMAND git -C "${FUENTE}" log -1 --format=${formato} OUTPUT_VARIABLE commit
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(fallo OR NOT archivado STREQUAL commit)
    message(FATAL_ERROR "git archive records '${archivado}' in .${que}-de-las-fuentes, not the commit's ${commit}")
  endif()
endforeach()

# A plain archive of the sources (git archive) records the time of its commit, so that the
# packages built from it are dated as a clone's are, not by the clock.
#   cmake -DFUENTE=<sources, a git checkout> -P fecha_del_archivo.cmake
execute_process(COMMAND sh -c "git -C \"$0\" archive HEAD .fecha-de-las-fuentes | tar -xOf -" "${FUENTE}"
                OUTPUT_VARIABLE archivada OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE fallo)
execute_process(COMMAND git -C "${FUENTE}" log -1 --format=%ct OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE)
if(fallo OR NOT archivada STREQUAL commit)
  message(FATAL_ERROR "git archive records '${archivada}' in .fecha-de-las-fuentes, not the commit's time ${commit}")
endif()

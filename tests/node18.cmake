# Runs the golden transcripts of the process suite (the rest runs under the newer Node of the
# tree's own test) against the WebAssembly module under Debian 12's own Node (18), as
# the driver fetched it: its modules are found at /usr/share/nodejs, so it runs in a
# mount namespace of its own where the fetched /usr/share stands there (unshare -rm: as
# root, or as a user where user namespaces are allowed). Skipped, saying why, where that
# namespace cannot be had.
#   cmake -DNODE=<the fetched Node's root> -DMULTIARCH=<its libraries' folder name>
#         -DEJECUTOR=<wasi/ejecutar.mjs> -DARNES=... -DPROGRAMA=... -DERRORES=...
#         -DPLATAFORMA=wasi -P node18.cmake
execute_process(COMMAND unshare -rm true RESULT_VARIABLE fallo ERROR_VARIABLE error)
if(fallo)
  message("skipped: no mount namespace for Debian's Node 18 (unshare -rm: ${error})")
  return()
endif()
set(EMULADOR "unshare|-rm|sh|-c|mount --bind \"$0/usr/share\" /usr/share && LD_LIBRARY_PATH=\"$0/usr/lib/${MULTIARCH}\" exec \"$0/usr/bin/node\" \"$@\"|${NODE}|${EJECUTOR}")
set(FILTRO "^Transcripciones\\.")
include(${CMAKE_CURRENT_LIST_DIR}/plataforma.cmake)

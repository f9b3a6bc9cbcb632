# TextoDeCampo(TEXT VARIABLE): a Debian field's continued text (" ", and " ." for an empty line).
function(TextoDeCampo texto variable)
  string(REGEX REPLACE "\n+$" "" texto "${texto}")
  # (Twice: matches share their line ends.)
  string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" texto "${texto}")
  string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" texto "${texto}")
  string(REPLACE "\n" "\n " texto "${texto}")
  set(${variable} "${texto}" PARENT_SCOPE)
endfunction()

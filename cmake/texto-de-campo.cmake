# TextoDeCampo(TEXT VARIABLE): a field's text as Debian's control and copyright files
# continue it: each line after the first indented by one space, an empty line as " .".
function(TextoDeCampo texto variable)
  string(REGEX REPLACE "\n+$" "" texto "${texto}")
  # Twice: one pass leaves every other line of a run of empty lines, as the matches share
  # their line ends.
  string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" texto "${texto}")
  string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" texto "${texto}")
  string(REPLACE "\n" "\n " texto "${texto}")
  set(${variable} "${texto}" PARENT_SCOPE)
endfunction()

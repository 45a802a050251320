# Sourced by the checks of the desktop entry.
# exec_program ENTRY: prints the program that the Exec key of the desktop
# entry ENTRY starts, read as a desktop reads it: the file's escapes first
# (\\ for \), then the quoting, where a program in double quotes may hold
# blanks and \ makes the next character plain; %% is a %.
exec_program() {
  local value program="" i=1 character
  value=$(sed -n '/^\[Desktop Entry\]/,/^\[/{s/^Exec=//p}' "$1")
  value=${value//\\\\/\\}
  if [[ $value != \"* ]]; then
    program=${value%% *}
  else
    while ((i < ${#value})); do
      character=${value:i:1}
      if [[ $character == \\ ]]; then
        program+=${value:i+1:1}
        ((i += 2))
        continue
      fi
      [[ $character != \" ]] || break
      program+=$character
      ((i += 1))
    done
  fi
  printf '%s\n' "${program//%%/%}"
}

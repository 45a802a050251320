# Run by `cmake --install` (data/CMakeLists.txt): writes the desktop entry
# ZELVA_DESKTOP_ENTRY from ZELVA_DESKTOP_ENTRY_TEMPLATE for the prefix being
# installed into, naming the launcher in ZELVA_LAUNCHER_DIR, and installs it
# in ZELVA_APPLICATIONS_DIR. A relative folder lies under
# CMAKE_INSTALL_PREFIX, as install() takes it. DESTDIR, the staging folder a
# package is made from, is no part of the path the entry names: file(INSTALL)
# alone puts it in front.

# The folder `folder` stands for in this installation, in full: a relative
# prefix (--prefix P) lies in the folder the install runs in, which is this
# script's current source folder.
function(zelva_installed_folder folder result)
  if(NOT IS_ABSOLUTE "${folder}")
    set(folder "${CMAKE_INSTALL_PREFIX}/${folder}")
  endif()
  get_filename_component(folder "${folder}" ABSOLUTE)
  set(${result} "${folder}" PARENT_SCOPE)
endfunction()

# `path` as the program of an Exec key. A path with a character the desktop
# entry format reserves (a blank, say, in a home folder's name) goes in
# double quotes, where ", `, $ and \ take a backslash; the file's own escape
# rule then doubles every backslash. A "%" would start a field code.
function(zelva_exec_program path result)
  string(REPLACE "%" "%%" path "${path}")
  if(path MATCHES "[ \t\n\"'\\\\><~|&;$*?#()`]")
    string(REPLACE "\\" "\\\\\\\\" path "${path}")
    foreach(character "\"" "`" "$")
      string(REPLACE "${character}" "\\\\${character}" path "${path}")
    endforeach()
    set(path "\"${path}\"")
  endif()
  set(${result} "${path}" PARENT_SCOPE)
endfunction()

zelva_installed_folder("${ZELVA_LAUNCHER_DIR}" launcher_dir)
zelva_exec_program("${launcher_dir}/launcher" ZELVA_LAUNCHER)
configure_file("${ZELVA_DESKTOP_ENTRY_TEMPLATE}" "${ZELVA_DESKTOP_ENTRY}" @ONLY)

zelva_installed_folder("${ZELVA_APPLICATIONS_DIR}" applications_dir)
file(INSTALL DESTINATION "${applications_dir}" TYPE FILE FILES "${ZELVA_DESKTOP_ENTRY}")

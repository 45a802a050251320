# The Debian package, made by CPack's DEB generator: bash scripts/package.sh.
# Its version is the project's; its runtime dependencies are computed from
# the programs' shared libraries by dpkg-shlibdeps, not listed by hand.
include(GNUInstallDirs)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelva)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${ZELVA_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "draws turtle graphics from plain-text command files")
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "zelva reads a command file of turtle moves (l, r, p, f and c with numbers\n"
  "in parentheses) and draws them on a 700 x 700 picture with a pen of any\n"
  "width and colour. The window draws a file at the press of a button and\n"
  "saves the picture as a BMP; started from the applications menu, it works\n"
  "in ~/${ZELVA_MENU_FOLDER} with the examples. zelva-render draws without a\n"
  "window, to BMP, PNG or SVG, can print every drawing call, and with --check\n"
  "points out likely mistakes in a command file. zelva-grade compares a\n"
  "class's attempts at a drawing with its target: the same picture, the same\n"
  "lines drawn otherwise, or the first move where an attempt departs from it,\n"
  "with a report to open in a browser.")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The launcher writes the examples too big to ship with their generators,
# python3 programs; without python3 it leaves those out and says so.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS python3)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

# Stripping, as Debian strips, also drops the compiler's notes in .comment,
# which CMake's strip leaves. Runs after every other install rule.
set(stripped_programs zelva-render zelva-grade)
if(ZELVA_BUILD_APP)
  list(APPEND stripped_programs zelva)
endif()
foreach(program IN LISTS stripped_programs)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endif()")
endforeach()
include(CPack)

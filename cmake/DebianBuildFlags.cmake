# The compiler and linker flags a Debian package build uses, as
# dpkg-buildflags gives them, with every hardening feature on: fortified C
# library calls, the stack protector, format checks, and programs linked
# with -z relro and -z now. The source folder's path is mapped to "." so
# that the same source builds the same programs wherever it lies.
#
# These come first on the command line: the build type's own flags
# (CMAKE_CXX_FLAGS_RELEASE's -O3) follow and win where the two differ.
find_program(ZELVA_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)

function(zelva_dpkg_buildflags name out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${ZELVA_DPKG_BUILDFLAGS} --get ${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE flags
    OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  set(${out} "${flags}" PARENT_SCOPE)
endfunction()

zelva_dpkg_buildflags(CPPFLAGS cppflags)
zelva_dpkg_buildflags(CXXFLAGS cxxflags)
zelva_dpkg_buildflags(LDFLAGS ldflags)
# CMake has no CPPFLAGS of its own: the preprocessor's flags go with the
# compiler's, as debhelper passes them.
string(APPEND CMAKE_CXX_FLAGS " ${cppflags} ${cxxflags}")
string(APPEND CMAKE_EXE_LINKER_FLAGS " ${ldflags}")
string(APPEND CMAKE_SHARED_LINKER_FLAGS " ${ldflags}")
message(STATUS "Debian build flags: ${cppflags} ${cxxflags}; linking: ${ldflags}")

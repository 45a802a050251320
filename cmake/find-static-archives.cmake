# Library searches find archives only, for a build that links its
# executables statically. Loaded as CMAKE_USER_MAKE_RULES_OVERRIDE, after
# CMake's platform defaults, which would put shared libraries first.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)

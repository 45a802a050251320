# CMake's GoogleTest module for a cross build whose programs run in an
# emulator (tests/CMakeLists.txt puts this folder first in the module path,
# so every include(GoogleTest) finds this file). There every start of a
# program is slow, half a second for a test program under qemu-aarch64,
# longer than most of its cases take: gtest_discover_tests here adds one test
# that runs the whole program, every case in one process, instead of one
# test, and one start, for each case.
include(${CMAKE_ROOT}/Modules/GoogleTest.cmake)

# gtest_discover_tests(TARGET [PROPERTIES NAME VALUE...]): the test TARGET,
# which ctest starts in the emulator; the only option taken is PROPERTIES.
function(gtest_discover_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 discover "" "" PROPERTIES)
  if(discover_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR
      "gtest_discover_tests under an emulator takes only PROPERTIES, not ${discover_UNPARSED_ARGUMENTS}")
  endif()
  add_test(NAME ${target} COMMAND ${target})
  if(discover_PROPERTIES)
    set_tests_properties(${target} PROPERTIES ${discover_PROPERTIES})
  endif()
endfunction()

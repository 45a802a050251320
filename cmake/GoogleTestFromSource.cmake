# GoogleTest compiled by this build's own compiler from the sources Debian's
# googletest package installs: a cross build cannot link the host's GTest
# libraries. Gives the targets GTest::gtest and GTest::gtest_main, as
# find_package(GTest) does.
set(ZELVA_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest's sources, for cross builds")
if(NOT EXISTS ${ZELVA_GOOGLETEST_SOURCE_DIR}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources in ${ZELVA_GOOGLETEST_SOURCE_DIR}: "
                      "install Debian's googletest package (scripts/install-deps.sh aarch64)")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "GoogleMock: the tests do not use it")
set(INSTALL_GTEST OFF CACHE BOOL "GoogleTest is built for the tests only, never installed")
add_subdirectory(${ZELVA_GOOGLETEST_SOURCE_DIR} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

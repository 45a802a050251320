# Cross-compiles for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu,
# libraries for arm64 coming from Debian's multiarch folders
# (/usr/lib/aarch64-linux-gnu, libpng-dev:arm64 and zlib1g-dev:arm64).
# Executables are linked statically, so qemu-aarch64 runs them on any host
# without an arm64 C library to point it at; ctest and gtest_discover_tests
# start them through it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
# A static link needs the libraries' archives, and CMake's platform defaults,
# loaded after this file, would have the searches find libpng.so first.
set(CMAKE_USER_MAKE_RULES_OVERRIDE ${CMAKE_CURRENT_LIST_DIR}/find-static-archives.cmake)

# The host's own x86-64 libraries sit in /usr/lib/x86_64-linux-gnu, outside
# the search for this architecture; headers and the header-only packages
# (CLI11) are shared under /usr, so the search is not confined to a root.
find_program(ZELVA_AARCH64_EMULATOR qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${ZELVA_AARCH64_EMULATOR})

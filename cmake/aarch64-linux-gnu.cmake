# Cross-compiles for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu.
# Executables are linked statically, so qemu-aarch64 runs them on any host
# without an arm64 C library to point it at; ctest and gtest_discover_tests
# start them through it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
# Libraries for arm64 come from Debian's multiarch folder
# /usr/lib/aarch64-linux-gnu (libpng-dev:arm64, zlib1g-dev:arm64), which the
# searches take for this architecture, passing over the host's x86-64 ones;
# headers and header-only packages (CLI11) are shared under /usr, so the
# searches are not confined to a root of their own.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
# A static link needs the libraries' archives, and CMake's platform defaults,
# loaded after this file, would have the searches find libpng.so first.
set(CMAKE_USER_MAKE_RULES_OVERRIDE ${CMAKE_CURRENT_LIST_DIR}/find-static-archives.cmake)

find_program(ZELVA_AARCH64_EMULATOR qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${ZELVA_AARCH64_EMULATOR})

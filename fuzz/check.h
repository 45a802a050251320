#pragma once
// A failed check in a fuzz target: print what broke and abort, which
// libFuzzer reports as a crash and keeps the input for.

#include <cstdio>
#include <cstdlib>

#define ZELVA_CHECK(condition)                                                                               \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);               \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)

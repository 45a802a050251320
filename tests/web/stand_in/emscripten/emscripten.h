#pragma once
// Stands in for emscripten's header where web/core/binding.cpp is built
// natively, for its tests: all the binding takes from it is the mark that
// keeps a function the page calls, which natively needs only keeping.

#define EMSCRIPTEN_KEEPALIVE __attribute__((used))

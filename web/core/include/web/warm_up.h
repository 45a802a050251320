#pragma once
// A browser runs WebAssembly at first through code compiled quickly and
// plainly, and compiles a function fully only once it has run a while,
// in the background: the first run after the page loaded took a third
// longer than the next, and was slower still while the compiling went on
// beside it. Once idle after loading, the page draws a short drawing, made
// up here, on a page of its own that no canvas shows, through the very
// functions a press of "Vykreslit" calls (the binding's zelva_warm_up_begin
// and zelva_warm_up_end, core.js's warmUp), and the check's worker checks
// it (warmUpCheck).

#include <string>

namespace zelva::web {

// Writes the made-up drawing as `command_file`: `moves` forward moves,
// each after three turns, in a new colour every so often.
void write_warm_up_file(const std::string& command_file, int moves);

}  // namespace zelva::web

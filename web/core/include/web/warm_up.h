#pragma once
// A browser runs WebAssembly at first through code compiled quickly and
// plainly, and compiles a function fully only once it has run a while,
// in the background: the first run after the page loaded took a third
// longer than the next, and was slower still while the compiling went on
// beside it. Once idle after loading, the page draws a short drawing, made
// up here, in a session of its own that it then drops, through the very
// functions a press of "Vykreslit" and the timeline call, and the check's
// worker checks it (web/page/warm_up.js).

#include <string>

namespace zelva::web {

// The made-up drawing, a command file of `moves` forward moves, each after
// three turns, in a new colour every so often.
std::string warm_up_drawing(int moves);

}  // namespace zelva::web

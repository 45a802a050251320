#pragma once
// A browser runs WebAssembly at first through code compiled quickly and
// plainly, and compiles fully only the functions that have run a while:
// the first run after the page loaded took a third longer than the next.
// warm_up() runs a short drawing, made up here, through a session of its
// own, as a press of "Vykreslit" would, and forgets it; the page calls it
// once it is idle after loading.

#include <string>

namespace zelva::web {

// The made-up drawing: `moves` forward moves, turning between them, in a
// new colour every so often.
std::string warm_up_commands(int moves);

// Draws warm_up_commands(moves) `runs` times in a session of its own, the
// command file and the work file under these names in the folder, both
// gone afterwards. Leaves nothing of the page's own session touched.
void warm_up(const std::string& command_file, const std::string& work_file, int moves, int runs);

}  // namespace zelva::web

#pragma once
// Reading the work text ahead, in chunks side by side, for a run taken to
// its end on several threads (RunRequest::threads).
//
// The work file is cut into chunks of its bytes. Each chunk is read on its
// own, with the one reading of words and numbers (turtle/internal/
// reading.h) driven by the turtle itself, from a guessed start: just after
// the first line end in it, where the command after a ")" begins; the
// first chunk from the text's start. What a command's reads take depends
// on the text alone, never on the turtle's state, so a chunk reads the
// same commands as the reading in order does once both stand at the same
// word. A chunk reads on while its next word starts before the next
// chunk's guess, and stops where a read reaches the end of its bytes (it
// reads a little past its own, to finish its last commands). A short pass
// in order then settles what depends on what came before: that the next
// chunk's first word is where the previous chunk's reading goes on, the
// heading and the argument cell each chunk starts with (a failed read keeps
// the cell's value from before). Then each chunk's forward moves get the
// estimates of their cosine and sine side by side, and the run's loop goes
// through the commands in order, making the moves, calling the canvas,
// asking for the move limit and running the after-move hook as it does on
// the work text. Where a guess was wrong, or a chunk stopped short of the
// next, what was read ahead ends there and the loop reads the rest in order.
// The run so does and draws exactly what it does reading in order.

#include "turtle/internal/interpreter.h"

#include <cstddef>

namespace zelva::turtle {

struct ReadAheadSettings {
    int helpers = 1;  // threads beside the run's own; 0: the run's own thread does it all
    std::size_t chunk_bytes = std::size_t{1} << 15;  // of the work file, at least 1
    std::size_t overlap_bytes = std::size_t{1} << 12;  // read past a chunk's end
    // Chunks read and not yet gone through by the loop, at most: enough to
    // keep the loop fed, few enough that what it reads next is still in a
    // cache.
    std::size_t chunks_ahead = 8;
};

// Runs the loop of `run` with the plain reads until it stops or reaches
// `goal`: on the commands read ahead, where the run has not been advanced
// yet and its work text is a regular file, then on the work text in order
// from where they run out.
LoopEnd run_loop_reading_ahead(Run::Inside& run, LoopGoal goal, const ReadAheadSettings& settings);

}  // namespace zelva::turtle

#pragma once
// The drawing run with the picture drawn by several threads: this thread
// normalizes, reads and moves the turtle, and hands each line on; the
// picture's rows are cut into bands, and each band draws every line's part
// in it, in the order the lines came. Every pixel so sees its lines in
// order, and the picture, the work file and the summary are those of
// drawing_run, byte for byte.
//
// The picture gets no repaint request (its line_to is never called) and
// must not be looked at until the run has returned: other threads draw into
// it meanwhile. The window, which repaints and may be cleared between two
// moves, keeps drawing_run.

#include "picture/picture.h"
#include "run/drawing_run.h"

#include <cstddef>

namespace zelva::run {

struct ParallelSettings {
    int threads = 2;  // this one included; at least 2
    int bands = 0;  // 0: one for each thread
    int slots = 8;  // batches in the ring
    std::size_t batch_lines = 4096;
};

// std::thread::hardware_concurrency(), at least 1 (when it is unknown) and at
// most kMaxDefaultThreads: beyond that, the one thread that reads and moves
// the turtle keeps more drawing threads waiting than it keeps busy.
inline constexpr int kMaxDefaultThreads = 8;
int default_thread_count();

// Runs as drawing_run does on a canvas over `picture`, and throws what it
// would throw; no thread outlives the call. The work file is renamed into
// place while the drawing starts; when that fails, some lines may have been
// drawn, where drawing_run would have drawn none.
// The request's reads may be the checked ones (run/checked_run.h).
turtle::RunSummary parallel_drawing_run(const RunRequest& request, picture::Picture& picture,
                                        const ParallelSettings& settings = {});

}  // namespace zelva::run

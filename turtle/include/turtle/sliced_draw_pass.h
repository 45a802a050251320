#pragma once
// The drawing pass made a slice at a time, for a front end that must go back
// to its own event loop while a run goes on (a web page draws between two
// frames). It is draw_pass's run, stopped after a number of forward moves
// and taken up again where it stopped: whatever the slices, the canvas sees
// the same calls and the run ends with the same summary. Between two slices
// the caller may change what the move-limit query answers (it counts from
// the next command) and use the canvas as the after-move hook may.

#include "turtle/canvas.h"
#include "turtle/draw_pass.h"
#include "turtle/normalized_work.h"

#include <cstdint>
#include <memory>

namespace zelva::turtle {

class SlicedDrawPass {
public:
    // Starts the run as draw_pass does: the pen made clear and moved to the
    // picture centre. Throws the FileError of a work file that cannot be
    // opened. The canvas must outlive the pass.
    SlicedDrawPass(NormalizedWork work, Canvas& canvas, MoveLimitQuery move_limit,
                   AfterMoveHook after_move = [] {});
    ~SlicedDrawPass();

    SlicedDrawPass(const SlicedDrawPass&) = delete;
    SlicedDrawPass& operator=(const SlicedDrawPass&) = delete;

    // Runs on until the run ends or `moves` more forward moves have been
    // made (0 or below: none, though the run may still end); true once the
    // run has ended.
    bool run_moves(std::int32_t moves);

    bool ended() const;
    // Where the run stands; once it has ended, how it ended.
    RunSummary summary() const;

private:
    struct Run;
    std::unique_ptr<Run> run_;
};

}  // namespace zelva::turtle

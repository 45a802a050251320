/*
 * Each run is a SteppedPass driven to its end, whose summary is read only afterwards; the
 * file-name overload goes through the NormalizedWork one.
 */
#include "turtle/draw_pass.h"

#include "turtle/stepped_pass.h"

#include <utility>

namespace zelva::turtle {

RunSummary draw_pass(std::int32_t command_count, TextSource& source, Canvas& canvas,
                     const MoveLimitQuery& move_limit, const AfterMoveHook& after_move)
{
    SteppedPass pass(command_count, source, canvas, {.move_limit = move_limit, .after_move = after_move});
    pass.run_to_end();
    return pass.summary();
}

RunSummary draw_pass(std::int32_t command_count, const std::string& work_file, Canvas& canvas,
                     const MoveLimitQuery& move_limit, const AfterMoveHook& after_move)
{
    // With a null handle the pass opens the file by its name.
    return draw_pass(NormalizedWork{command_count, work_file, nullptr}, canvas, move_limit, after_move);
}

RunSummary draw_pass(NormalizedWork work, Canvas& canvas, const MoveLimitQuery& move_limit,
                     const AfterMoveHook& after_move)
{
    // The pass takes over the handle, so work must not be used after this.
    SteppedPass pass(std::move(work), canvas, {.move_limit = move_limit, .after_move = after_move});
    pass.run_to_end();
    return pass.summary();
}

}  // namespace zelva::turtle

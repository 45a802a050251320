#pragma once
// A run as an animation: its frames (run/frame_plan.h), each exactly the
// picture after its move, optionally with the turtle drawn on a copy of it
// (picture/turtle_shape.h), encoded as a GIF or an animated PNG.

#include "run/frame_plan.h"
#include "turtle/run.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace zelva::run {

enum class AnimationFormat { gif, apng };

// A frame's time in hundredths of a second: GIF's unit, whose viewers
// slow down anything shorter than 2.
inline constexpr int kShortestFrameTime = 2;
inline constexpr int kLongestFrameTime = 65535;
inline constexpr int kDefaultFrameTime = 5;
// The last frame stays at least this long before the animation starts again.
inline constexpr int kHeldFrameTime = 200;

struct AnimationChoice {
    FrameChoice frames;
    int frame_time = kDefaultFrameTime;  // every frame's but the last's
    bool turtle = false;
};

// Told after every frame: the frames encoded, of all. A GIF whose exact
// colours ran out is encoded again, and counts from 1 again.
using AnimationProgress = std::function<void(std::size_t done, std::size_t total)>;

// Makes the request's run (its move limit and after-move hook as given;
// the plain reads only), runs it through once without drawing to learn
// how many moves it makes, then from its start again, drawing, with a
// frame after each move of the plan. Returns the file's bytes. Throws the
// run's errors and FramePlanError.
std::vector<unsigned char> animate_run(turtle::RunRequest request, const AnimationChoice& choice,
                                       AnimationFormat format, const AnimationProgress& progress = {});

}  // namespace zelva::run

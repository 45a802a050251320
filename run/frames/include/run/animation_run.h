#pragma once
// A run as an animation: its frames (run/frame_plan.h), each exactly the
// picture after its move, optionally with the turtle drawn on a copy of it
// (picture/turtle_shape.h), encoded as a GIF or an animated PNG.

#include "run/frame_plan.h"
#include "turtle/run.h"

#include <cstddef>
#include <functional>
#include <memory>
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

// An animation made a few frames at a time, for a front end that must stay
// responsive and may give it up between two steps (the page).
// animate_run() is this, driven to the end, so both make the same bytes.
class AnimationMaker {
public:
    // Makes the request's run (as animate_run), runs it through once
    // without drawing to learn how many moves it makes, and plans the
    // frames. Throws the run's errors and FramePlanError.
    AnimationMaker(turtle::RunRequest request, const AnimationChoice& choice, AnimationFormat format);
    ~AnimationMaker();
    AnimationMaker(const AnimationMaker&) = delete;
    AnimationMaker& operator=(const AnimationMaker&) = delete;

    // Encodes the next frame; false once every frame is in.
    bool encode_frame();
    bool finished() const;
    // The frames encoded, of all; a GIF whose exact colours ran out is
    // encoded again with the reduced ones, counting from 0 again.
    std::size_t frames_done() const;
    std::size_t frames_total() const;
    bool reducing_colours() const;
    // The file's bytes, once finished(); the maker is spent after it.
    std::vector<unsigned char> take_file();

private:
    class Frames;
    std::unique_ptr<Frames> frames_;
};

// Makes the request's run (its move limit and after-move hook as given;
// the plain reads only), runs it through once without drawing to learn
// how many moves it makes, then from its start again, drawing, with a
// frame after each move of the plan. Returns the file's bytes. Throws the
// run's errors and FramePlanError.
std::vector<unsigned char> animate_run(turtle::RunRequest request, const AnimationChoice& choice,
                                       AnimationFormat format, const AnimationProgress& progress = {});

}  // namespace zelva::run

#pragma once
// The turtle as an animation's frames show it, drawn into a copy of the
// picture's pixels, never into the picture: a shell, a head that points
// along the heading and four legs, filled with the pen's colour while the
// pen draws and white while it is clear, each part outlined in dark grey
// (0x1D1D1D). The shell is an ellipse 9 by 7 pixels in its half axes; the
// head a circle of radius 3.5 whose middle is 12.5 pixels ahead; the legs
// circles of radius 2.5 at 5 pixels ahead or behind and 9 to either side;
// the outlines are 1.5 pixels wide, the shell's over the head's and legs'.
// A pixel belongs to a part when its middle lies inside it. The arithmetic
// is in integers, turned by the correctly rounded cosine and sine, so every
// processor draws the same pixels. Off the picture, it is clipped.

#include "base/color.h"
#include "base/pen_style.h"

#include <cstdint>
#include <span>

namespace zelva::picture {

struct TurtlePose {
    std::int64_t x = 0;  // the picture pixel it stands on, which may lie far outside the picture
    std::int64_t y = 0;
    std::int32_t heading = 0;  // degrees clockwise from +x on the screen
    PenStyle style = PenStyle::clear;
    Color color = kBlack;  // 0x00BBGGRR
};

// `pixels` holds height rows from the top, width values each, 0xFFRRGGBB.
void draw_turtle(std::span<std::uint32_t> pixels, int width, int height, const TurtlePose& pose);

}  // namespace zelva::picture

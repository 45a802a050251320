#pragma once
// Numbers in the SVG document: a decimal with at most three places and no
// trailing zeros, "-" only before a number that is not zero ("12", "0.5",
// "-3.125"). The value is rounded to the nearest thousandth from its exact
// binary value, a tie to the even thousandth, as printf's "%.3f" rounds; the
// text is made with integer arithmetic alone, so it is the same on every
// platform and in every locale.

#include <string>

namespace zelva::picture {

// |value| must stay below 2^53; the writer's numbers are clipped to the
// picture grown by at most half a pen, far below that.
std::string decimal_text(double value);

}  // namespace zelva::picture

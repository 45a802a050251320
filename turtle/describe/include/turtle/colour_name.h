#pragma once
// A pen colour in words, for a description read aloud, and as the six hex
// digits a page shows.
//
// The naming rule, in the colour's red, green and blue parts (0..255):
// - its strongest part below 40: black;
// - its weakest part above four fifths of its strongest (next to no hue): a
//   grey by its strongest part: dark grey below 96, grey below 176, light
//   grey below 224, white from there;
// - otherwise its hue, the nearest of twelve 30 degrees apart on the colour
//   wheel: red (0), orange, yellow, yellow-green, green (120), sea green,
//   cyan, sky blue, blue (240), violet, magenta, rose; a hue halfway between
//   two takes the second. It is "dark" when the strongest part is below 176,
//   "light" when the weakest is above half the strongest, "greyish" when
//   both. Dark orange is brown, dark yellow olive, dark cyan teal, dark
//   magenta purple, and light red pink.

#include "base/color.h"

#include <string>

namespace zelva::turtle {

// "dark blue" for 0x00A00000 (red 0, green 0, blue 160).
std::string colour_name(Color color);
// "#0000a0" for the same: red, green, blue, lower case.
std::string colour_hex(Color color);

}  // namespace zelva::turtle

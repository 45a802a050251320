#pragma once
// The description of a drawing (turtle/drawing.h) in plain English, for a
// screen reader: what zelva-render --describe prints and the page reads out.
//
// First the whole: how many lines and paths, their colours (named by
// turtle/colour_name.h's rule, with their hex) and widths, the extent of
// their points in turtle coordinates and whether part lies outside the
// picture, and the moves made with an invisible pen. Then each path on a
// line of its own: its moves, its pen where the drawing has more than one,
// its start and heading, its lines and turns or the regular polygon, star
// or repeated figure they make, and where it ends: on its start, within
// two pixels of it, or elsewhere. Past Drawing::kLinesInFull lines the
// paths are those a summary keeps. Lengths are pixels and turns degrees as
// the language counts them; every line of the text ends in a line feed.

#include "turtle/drawing.h"

#include <string>

namespace zelva::turtle {

std::string describe(const Drawing& drawing);

}  // namespace zelva::turtle

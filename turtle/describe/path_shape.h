#pragma once
// What a path's lines make, judged from the commands alone: the lengths,
// the turns between the lines and where the path ends.
//
// A regular polygon has at least three lines of one length with one turn
// between each two, and ends within two pixels of its start (each of x and
// y), as trigonometric moves round; its turns add up to a whole number of
// full turns (each turn counted in -180..180 as the heading it leaves). One
// full turn makes a polygon, several a star; when the number of lines and
// of full turns share a factor, a polygon of fewer sides is drawn that many
// times over. A repeated figure is a run of lines and turns that the whole
// path repeats two or more times.

#include "turtle/drawing.h"

#include <cstdint>
#include <optional>

namespace zelva::turtle {

// Within two pixels, each of x and y, of a path's start.
inline constexpr std::int64_t kNearStart = 2;

struct Regular {
    std::int64_t sides = 0;  // of the figure drawn once
    std::int64_t density = 1;  // full turns it makes: 1 a polygon, more a star
    std::int64_t times = 1;  // drawn over itself this many times
};

// `lines` lines of `length` with `turn` between each two, ending (dx, dy)
// from their start.
std::optional<Regular> regular_figure(std::int64_t lines, std::int32_t length, std::int32_t turn,
                                      std::int64_t dx, std::int64_t dy);

enum class ShapeKind {
    lines,  // none of the below: told line by line
    regular,  // a regular polygon or star (Regular says which)
    same_lines,  // lines of one length with one turn between each two, not regular
    repeated_regular,  // one regular polygon or star drawn again and again, turned
    repeated_figure,  // any other figure of lines drawn again and again
};

struct PathShape {
    ShapeKind kind = ShapeKind::lines;
    Regular regular;  // for regular and repeated_regular
    std::int64_t period = 1;  // lines in the figure repeated
    std::int64_t repeats = 1;
    // For repeated_regular: the turn at each corner of the figure, and how
    // far each figure is turned from the one before (-180 < turned <= 180).
    std::int32_t corner_turn = 0;
    std::int32_t turned = 0;
    // For repeated_figure: the turn between one figure and the next.
    std::int32_t join_turn = 0;
};

// The path's start to its end, in pixels.
std::int64_t end_dx(const Path& path);
std::int64_t end_dy(const Path& path);

// A path of a summary whose lines are not all kept is judged only as
// regular or same_lines, which its counts tell.
PathShape shape_of(const Path& path);

}  // namespace zelva::turtle

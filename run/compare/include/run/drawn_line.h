#pragma once
// A line a run drew: where it went on the picture, the pen that drew it and
// the forward move that made it. The comparison of two runs (run/comparison.h)
// reads a run as its picture and these lines in drawing order.

#include "base/color.h"
#include "base/point.h"

#include <cstdint>
#include <span>

namespace zelva::run {

struct DrawnLine {
    Point from;  // picture points, as the canvas was called
    Point to;
    std::int32_t width = 1;  // the pen's, above 0 for a line a run drew
    Color color = kBlack;
    std::int32_t move = 0;  // the run's forward moves once this one was made: 1 for the first
    friend bool operator==(const DrawnLine&, const DrawnLine&) = default;
};

// What a run drew, as the comparison reads it: the picture's pixels (700 x
// 700, row by row from the top, as picture::Picture::pixels() holds them)
// and every line a solid pen drew, in drawing order.
struct DrawingView {
    std::span<const std::uint32_t> pixels;
    std::span<const DrawnLine> lines;
};

}  // namespace zelva::run

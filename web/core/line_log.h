#pragma once
// The lines drawn on the picture since it was last blanked, kept compactly
// so that the picture can be saved as SVG at any moment, mid-run included:
// the SVG is written from them when asked for, by the same writer as
// zelva-render's.
//
// Consecutive lines that join end to start with the same pen share their
// points: such a line costs one point (8 bytes). Past kMaxLines the log
// stops growing and says so, which keeps memory bounded however many runs
// draw without a Clear.

#include "picture/pen.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zelva::web {

class LineLog {
public:
    static constexpr std::size_t kMaxLines = std::size_t{1} << 22;

    // A line drawn with a solid pen.
    void add(Point from, Point to, const picture::Pen& pen);
    void clear();

    // False once more than kMaxLines lines came since the last clear().
    bool complete() const { return !overflowed_; }
    std::size_t lines() const { return lines_; }

    // The SVG document of the lines, in the order they were drawn.
    std::string svg(int width, int height) const;

private:
    // A polyline: points_[first] to points_[next polyline's first - 1].
    struct Polyline {
        picture::Pen pen;
        std::size_t first = 0;
    };

    std::vector<Point> points_;
    std::vector<Polyline> polylines_;
    std::size_t lines_ = 0;
    bool overflowed_ = false;
};

}  // namespace zelva::web

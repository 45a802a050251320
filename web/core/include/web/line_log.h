#pragma once
// The lines drawn on the picture since it was last blanked, kept compactly
// so that the picture can be saved as SVG at any moment, mid-run included:
// the SVG is written from them when asked for, by the same writer as
// zelva-render's.
//
// Consecutive lines that join end to start with the same pen share their
// points: such a line costs one point (8 bytes), the million-move example
// some 9 MB. Past kMaxBytes the log lets go of what it holds and says so,
// which keeps memory bounded however many runs draw without a Clear.
//
// Going back to a snapshot keeps the lines after it aside, and adding the same
// lines again goes over them: a run shown at an earlier move and then at a
// later one (the timeline dragged back and forth) comes back to lines the
// log still has. The first other line added lets go of those aside.

#include "picture/pen_line.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zelva::web {

class LineLog {
public:
    static constexpr std::size_t kMaxBytes = std::size_t{32} << 20;

    // A line drawn with a solid pen.
    void add(Point from, Point to, const picture::Pen& pen);
    // Forgets every line; the room they took stays for the next.
    void clear();
    // Room for `lines` more lines (up to kMaxBytes) at once, rather than
    // by doubling and copying as they come: a run knows the most it makes.
    void reserve_more(std::size_t lines);

    // How far the log stood, to go back to.
    struct Snapshot {
        std::size_t points = 0;
        std::size_t polylines = 0;
        bool overflowed = false;
    };
    Snapshot snapshot() const { return {points_end_, polylines_end_, overflowed_}; }
    // Goes back to `snapshot`, which this log took since its last clear(), and
    // so far as the lines aside reach, forward to it: the log then holds
    // the lines it held then; a polyline that has grown since is cut
    // back with them.
    void truncate(const Snapshot& snapshot);

    // False once the lines since the last clear() needed more than kMaxBytes.
    bool complete() const { return !overflowed_; }

    // The SVG document of the lines, in the order they were drawn.
    std::string svg(int width, int height) const;

private:
    // A polyline: points_[first] to points_[next polyline's first - 1].
    struct Polyline {
        picture::Pen pen;
        std::size_t first = 0;
    };

    std::size_t bytes() const
    {
        return points_.size() * sizeof(Point) + polylines_.size() * sizeof(Polyline);
    }
    // Whether the line is the next of those aside, which it then goes over.
    bool went_over_aside(Point from, Point to, const picture::Pen& pen, bool continues);

    // The log is the first points_end_ points and polylines_end_ polylines;
    // those after them are the lines aside.
    std::vector<Point> points_;
    std::vector<Polyline> polylines_;
    std::size_t points_end_ = 0;
    std::size_t polylines_end_ = 0;
    bool overflowed_ = false;
};

}  // namespace zelva::web

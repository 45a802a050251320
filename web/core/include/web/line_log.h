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
    Snapshot snapshot() const { return {points_.size(), polylines_.size(), overflowed_}; }
    // Forgets the lines added since `snapshot`, which this log took since
    // its last clear(); a polyline that has grown since is cut back with them.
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

    std::vector<Point> points_;
    std::vector<Polyline> polylines_;
    bool overflowed_ = false;
};

}  // namespace zelva::web

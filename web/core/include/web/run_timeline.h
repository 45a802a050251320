#pragma once
// The pictures of a run kept every so many moves, so that the page can show
// the run as it stood after any move at once: from the nearest kept point at
// or before that move, the run goes on to it, which takes at most one
// interval of moves. The interval is chosen from the most moves the run can
// make so that at most kMaxPoints pictures are kept (some 2 MB each); should
// the run outgrow it (the move limit raised meanwhile), the interval doubles
// and every other point goes.

#include "picture/picture.h"
#include "turtle/stepped_pass.h"
#include "web/line_log.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zelva::web {

class RunTimeline {
public:
    // At 16, a million-move run keeps 8, 131,072 moves apart, and the page
    // shows any of its moves within some 40 ms; each more point is one
    // more picture to copy while the run draws.
    static constexpr std::size_t kMaxPoints = 16;
    // Going on for this many moves costs well under a millisecond: points
    // closer together would only cost memory.
    static constexpr std::int32_t kMinInterval = 1024;

    // A run as it stood right after the command that made move `moves`.
    struct Point {
        std::int32_t moves = 0;
        turtle::PassSnapshot pass;
        turtle::CommandStep last;  // that command; nothing at move 0
        picture::Picture picture;
        LineLog::Mark lines;
    };

    // Forgets every point, for a run that makes at most `most_moves` moves.
    void start(std::int32_t most_moves);
    // Whether a point belongs at `moves`: a multiple of the interval beyond
    // the last point kept.
    bool wants(std::int32_t moves) const;
    // The next move at which a point belongs.
    std::int32_t next_wanted(std::int32_t moves) const;
    // Keeps the point; first the one at move 0, then each that wants() took.
    void keep(Point point);
    // The last point at or before `moves`; there is always the one at 0.
    const Point& at_or_before(std::int32_t moves) const;
    // Forgets the points past `moves`, where the run goes another way.
    void forget_after(std::int32_t moves);

    bool empty() const { return points_.empty(); }
    std::int32_t interval() const { return interval_; }
    std::size_t size() const { return points_.size(); }

private:
    void thin_out();

    std::vector<Point> points_;  // in the order of their moves
    std::int32_t interval_ = kMinInterval;
};

}  // namespace zelva::web

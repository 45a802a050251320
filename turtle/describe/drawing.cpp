/*
 * Collects forward moves into paths of joined lines, with tallies of colours and widths and the
 * extent of it all. Each visible move either extends the last path or starts a new one, judged by
 * the end and pen of the line before. Past kLinesInFull lines the stored paths and lines are cut
 * to a summary, while the counts go on.
 */
#include "turtle/drawing.h"

#include "turtle/wrapping.h"

#include <algorithm>

namespace zelva::turtle {

void Extent::add(TurtlePoint point)
{
    if (empty) {
        *this = {point.x, point.x, point.y, point.y, false};
        return;
    }
    left = std::min(left, point.x);
    right = std::max(right, point.x);
    top = std::min(top, point.y);
    bottom = std::max(bottom, point.y);
}

void Extent::add(const Extent& other)
{
    if (other.empty) return;
    add(TurtlePoint{other.left, other.top});
    add(TurtlePoint{other.right, other.bottom});
}

void Drawing::add(const ForwardMove& move)
{
    // A clear pen: no line.
    if (move.pen.style != PenStyle::solid) {
        // The last end and pen stay as they are, so a later line from that same point with that
        // pen still continues the path.
        ++invisible_moves_;
        return;
    }
    Pen pen = move.pen;
    // Raised before the tally and the comparison, so a width of 0 followed by 1 does not split a
    // path.
    pen.width = std::max(pen.width, 1);
    ++line_count_;
    extent_.add(move.from);
    extent_.add(move.to);
    colours_.count(pen.color);
    widths_.count(pen.width);
    const bool continues = path_count_ > 0 && move.from == last_end_ && pen == last_pen_;
    if (!continues) {
        start_path(move, pen);
    } else if (static_cast<std::int64_t>(paths_.size()) == path_count_) {
        // Reached only while the newest path is stored; after one has been counted but not stored,
        // back() would be an older path.
        extend_path(paths_.back(), move);
    }
    // Set last, because start_path and extend_path still need the values of the line before.
    last_pen_ = pen;
    last_end_ = move.to;
    last_heading_ = move.heading;
    // The test for equality runs the cut once; later lines are held back as they come.
    if (line_count_ == kLinesInFull + 1) shrink_to_summary();
}

void Drawing::start_path(const ForwardMove& move, const Pen& pen)
{
    const bool follows = path_count_ > 0 && move.from == last_end_;
    ++path_count_;
    // In a summary only the first paths are kept.
    if (!full() && paths_.size() >= kPathsInSummary) return;
    Path path;
    path.pen = pen;
    path.first_move = move.number;
    path.last_move = move.number;
    path.start = move.from;
    path.end = move.to;
    path.start_heading = move.heading;
    path.line_count = 1;
    path.follows_previous = follows;
    path.extent.add(move.from);
    path.extent.add(move.to);
    path.lines.push_back({move.length, 0, move.to});
    paths_.push_back(std::move(path));
}

void Drawing::extend_path(Path& path, const ForwardMove& move)
{
    const std::int32_t turn = wrap_sub(move.heading, last_heading_);
    if (path.line_count == 1) {
        path.first_turn = turn;
    } else if (turn != path.first_turn) {
        path.equal_turns = false;
    }
    if (move.length != path.lines.front().length) path.equal_lengths = false;
    ++path.line_count;
    path.last_move = move.number;
    path.end = move.to;
    path.extent.add(move.to);
    // The count, end and extent above also cover lines that are not stored.
    if (full() || path.lines.size() < kLinesInSummary) path.lines.push_back({move.length, turn, move.to});
}

void Drawing::shrink_to_summary()
{
    if (paths_.size() > kPathsInSummary) paths_.resize(kPathsInSummary);
    for (Path& path : paths_) {
        if (path.lines.size() > kLinesInSummary) path.lines.resize(kLinesInSummary);
    }
}

}  // namespace zelva::turtle

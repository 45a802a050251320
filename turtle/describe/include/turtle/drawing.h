#pragma once
// What a run drew, as its description (turtle/drawing_text.h) tells it:
// its lines, gathered into paths, with their pens, lengths, headings and
// turns, in turtle coordinates. Made from the run's forward moves alone, so
// it needs no picture.
//
// A line is a forward move made with a solid pen; a path is a chain of
// lines, each starting where the one before ended with the pen unchanged
// (widths 0 and 1, which draw alike, count as one). A move with a clear
// pen draws no line; the next line then starts a path of its own unless it
// starts where the last one ended.
//
// Everything is counted, however many lines there are; the lines
// themselves are kept while there are at most kLinesInFull. Past that the
// drawing is told as a summary, and only the first kPathsInSummary paths'
// first kLinesInSummary lines are kept.

#include "base/pen.h"
#include "turtle/forward_move.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace zelva::turtle {

// One forward move as its run made it.
struct ForwardMove {
    std::int32_t number = 0;  // the run's move count after it: 1 for the first
    TurtlePoint from;
    TurtlePoint to;
    std::int32_t heading = 0;  // the heading it was made along
    std::int32_t length = 0;  // the distance its command gave; negative: backwards
    Pen pen;  // the pen the picture drew it with
};

// The smallest box holding some points; empty until the first.
struct Extent {
    std::int32_t left = 0;
    std::int32_t right = 0;
    std::int32_t top = 0;
    std::int32_t bottom = 0;
    bool empty = true;

    void add(TurtlePoint point);
    void add(const Extent& other);
};

// A line of a path as the description tells it.
struct PathLine {
    std::int32_t length = 0;
    // The turn from the line before as the language counts it (the heading's
    // change, wrapping at 32 bits): positive right, negative left; 0 for a
    // path's first line.
    std::int32_t turn = 0;
    TurtlePoint to;
};

struct Path {
    Pen pen;  // width 0 given as 1
    std::int32_t first_move = 0;
    std::int32_t last_move = 0;
    TurtlePoint start;
    TurtlePoint end;
    std::int32_t start_heading = 0;
    std::int64_t line_count = 0;
    // It starts where the path before it ended: the pen changed between them.
    bool follows_previous = false;
    Extent extent;
    // Whether every line has the first one's length, and every turn between
    // two lines the first such turn.
    bool equal_lengths = true;
    bool equal_turns = true;
    std::int32_t first_turn = 0;  // between its first two lines; 0 for a path of one line
    std::vector<PathLine> lines;  // the first lines kept, in order; all of them while complete()

    bool complete() const { return static_cast<std::int64_t>(lines.size()) == line_count; }
};

// How many lines drew in one colour or one width.
template <typename Value>
struct Tally {
    Value value{};
    std::int64_t lines = 0;
};

// The tallies of the values lines drew with, in the order first drawn.
template <typename Value>
class Tallies {
public:
    void count(Value value)
    {
        // Most lines draw with the last line's pen.
        if (!in_order_.empty() && in_order_[last_].value == value) {
            ++in_order_[last_].lines;
            return;
        }
        const auto [at, added] = index_.try_emplace(value, in_order_.size());
        if (added) in_order_.push_back({value, 0});
        last_ = at->second;
        ++in_order_[last_].lines;
    }

    const std::vector<Tally<Value>>& in_order() const { return in_order_; }

private:
    std::vector<Tally<Value>> in_order_;
    std::unordered_map<Value, std::size_t> index_;
    std::size_t last_ = 0;
};

class Drawing {
public:
    static constexpr std::int64_t kLinesInFull = 300;
    static constexpr std::size_t kPathsInSummary = 3;
    static constexpr std::size_t kLinesInSummary = 20;

    // Moves in the order the run made them.
    void add(const ForwardMove& move);

    std::int64_t line_count() const { return line_count_; }
    std::int64_t path_count() const { return path_count_; }
    // Forward moves made with a clear pen, which drew nothing.
    std::int64_t invisible_moves() const { return invisible_moves_; }
    // At most kLinesInFull lines: every path is kept whole.
    bool full() const { return line_count_ <= kLinesInFull; }
    // Every path while full(); then the first kPathsInSummary, each with at
    // most its first kLinesInSummary lines.
    const std::vector<Path>& paths() const { return paths_; }
    const std::vector<Tally<Color>>& colours() const { return colours_.in_order(); }
    // Width 0 counted as 1.
    const std::vector<Tally<std::int32_t>>& widths() const { return widths_.in_order(); }
    // The lines' ends and starts.
    const Extent& extent() const { return extent_; }

private:
    void start_path(const ForwardMove& move, const Pen& pen);
    void extend_path(Path& path, const ForwardMove& move);
    void shrink_to_summary();

    std::int64_t line_count_ = 0;
    std::int64_t path_count_ = 0;
    std::int64_t invisible_moves_ = 0;
    std::vector<Path> paths_;
    Tallies<Color> colours_;
    Tallies<std::int32_t> widths_;
    Extent extent_;
    // The last line, which the next one may continue.
    Pen last_pen_;
    TurtlePoint last_end_;
    std::int32_t last_heading_ = 0;
};

}  // namespace zelva::turtle

#pragma once
// A drawing's lines as a set: what "same lines" compares.
//
// Two drawings have the same lines when these sets are equal:
// - Only what a solid pen draws counts: a move with a clear pen draws no
//   line. A pen's width and colour are part of its line, pens 0 and 1
//   wide being one pen (both draw one pixel wide).
// - A line is undirected: from a to b is the line from b to a.
// - Pieces of one pen that lie on one straight line (exactly: their end
//   points are integer picture points, and every end point lies on the
//   line through the others) and touch or overlap are one line, so
//   f(50) f(50) is f(100), and a side drawn twice is drawn once. Pieces
//   only nearly in line are not merged: a slanted line drawn in two halves
//   ends where the halves' truncated end points put it.
// - A zero-length move of a one-pixel pen sets no pixel and is no line; of
//   a wider pen it sets a disc and is a dot, which a line of the same pen
//   through its point covers.
// - Which of two lines of different pens was drawn over the other is not
//   part of the set: their pictures can differ where they cross.
//
// A set is built once for a drawing and compared with another in one pass
// (run/comparison.h); building sorts the lines, so it costs about as much
// as drawing them.

#include "run/drawn_line.h"

#include <memory>
#include <span>

namespace zelva::run {

class LineSet {
public:
    // Every line of `lines` that drew, merged as above. The set reads the
    // lines again when it is compared: they must outlive it, unchanged.
    explicit LineSet(std::span<const DrawnLine> lines);
    ~LineSet();
    LineSet(LineSet&&) noexcept;
    LineSet& operator=(LineSet&&) noexcept;

    // Whether the two sets hold the same lines.
    friend bool operator==(const LineSet& a, const LineSet& b);

    // The merged lines and dots, for the comparison.
    struct Parts;  // internal/line_set_parts.h
    const Parts& parts() const { return *parts_; }

private:
    std::unique_ptr<Parts> parts_;
};

}  // namespace zelva::run

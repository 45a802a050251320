#pragma once
// What a LineSet holds: its straight lines in their one order (hash, then
// the lines' own order; internal/straight_line.h), each with its merged
// spans in order along it, and the dots that no line of the set covers.

#include "run/compare/internal/straight_line.h"
#include "run/line_set.h"

#include <cstdint>
#include <span>
#include <tuple>
#include <vector>

namespace zelva::run {

// Widths 0 and 1 draw the same one-pixel line: one pen.
std::int32_t set_width(std::int32_t width);

// The straight line of `line`, whose ends must differ, with its pen.
StraightLine straight_line(const DrawnLine& line);

struct LineSet::Parts {
    // A merged piece of a straight line, from t0 to t1 along it (t0 < t1):
    // the spans of one line are apart, not even touching.
    struct Span {
        std::int32_t t0 = 0;
        std::int32_t t1 = 0;
        friend bool operator==(const Span&, const Span&) = default;
    };
    struct Line {
        std::uint32_t hash = 0;
        std::uint32_t first = 0;  // its first span
        DrawnLine piece;  // a piece of it with its pen, which names it
    };
    struct Dot {
        std::int32_t width = 1;
        Color color = kBlack;
        Point at;
        friend bool operator==(const Dot&, const Dot&) = default;
        // No <=>: the browser build's library (emscripten 3.1.6's) compares no tuples so.
        friend bool operator<(const Dot& p, const Dot& q)
        {
            return std::tie(p.width, p.color, p.at.x, p.at.y) < std::tie(q.width, q.color, q.at.x, q.at.y);
        }
    };

    std::vector<Line> lines;
    std::vector<Span> spans;
    // Sorted; none that a line of the set covers.
    std::vector<Dot> dots;

    std::span<const Span> spans_of(std::size_t line) const
    {
        const std::size_t end = line + 1 < lines.size() ? lines[line + 1].first : spans.size();
        return std::span(spans).subspan(lines[line].first, end - lines[line].first);
    }
    StraightLine straight(std::size_t line) const { return straight_line(lines[line].piece); }

    // For each of `dots` (sorted): whether a line of the set covers it, one
    // of the same pen through its point.
    std::vector<bool> covers(std::span<const Dot> dots) const;
};

}  // namespace zelva::run

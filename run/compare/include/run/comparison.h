#pragma once
// The comparison of two runs' drawings, a target and an attempt: whether the
// attempt drew the same picture, the same lines (run/line_set.h) or neither;
// where it first departs from the target; and what differs, as lines and as
// pixels. Lines here are in turtle coordinates, (0, 0) the picture centre
// and y downwards, as a learner's commands place them.
//
// The first departure reads each run's lines in drawing order, a move with
// a clear pen drawing none and a zero-length move of a one-pixel pen none
// either, and pairs them one by one. Lines that go straight on from one
// another with one pen (each starting where the one before ended, in the
// same direction) are read as one stroke, so that f(50) f(50) pairs with
// f(100). The first pair of strokes that differ holds the departure:
// - where the two start apart, or with another pen or direction: the
//   attempt's first line of its stroke, and the target's;
// - where the attempt's stroke goes past the end of the target's: the line
//   that goes past, and the target's last line of its stroke;
// - where it ends short of it, inside one of the target's lines: its last
//   line, and that line of the target's. Where it ends just where one of
//   the target's lines ends, the rest of the target's stroke is paired on
//   with the attempt's next stroke;
// - where the attempt has no stroke left: it stops where the target goes
//   on, and the departure names only the target's next line; where the
//   target has none left, the attempt goes on past its end, and it names
//   only the attempt's line.
// An attempt in another order that is also wrong so departs at the first
// of its lines that differs from the target's line at that place.

#include "run/drawn_line.h"
#include "run/line_set.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

namespace zelva::run {

enum class Verdict {
    same_picture,  // every pixel equal
    same_lines,  // pixels differ, the sets of lines are equal
    close,  // neither, and no more pixels differ than the tolerance allows
    differs,
};

// "same-picture", "same-lines", "close" or "differs".
std::string_view verdict_name(Verdict verdict);

// A line in turtle coordinates with its pen: from == to for a dot.
struct TurtleLine {
    Point from;
    Point to;
    std::int32_t width = 1;
    Color color = kBlack;
    friend bool operator==(const TurtleLine&, const TurtleLine&) = default;
};

// A line that the move numbered `move` drew.
struct MoveLine {
    std::int32_t move = 0;
    TurtleLine line;
    friend bool operator==(const MoveLine&, const MoveLine&) = default;
};

struct Departure {
    // None: the attempt stops where the target goes on.
    std::optional<MoveLine> attempt;
    // None: the attempt goes on past the target's end.
    std::optional<MoveLine> target;
    friend bool operator==(const Departure&, const Departure&) = default;
};

// Pixels that differ, each counted once: where the target has ink (any
// colour but the white of a blank picture) and the attempt none, the
// reverse, and where both have ink of different colours.
struct InkCounts {
    std::uint64_t missing = 0;
    std::uint64_t extra = 0;
    std::uint64_t wrong_colour = 0;
    std::uint64_t total() const { return missing + extra + wrong_colour; }
    friend bool operator==(const InkCounts&, const InkCounts&) = default;
};

struct Comparison {
    Verdict verdict = Verdict::same_picture;
    // For differs and close only.
    std::optional<Departure> departure;
    // The lines of the target's set that the attempt's lacks and the
    // reverse, merged as in the sets, the parts of a line that the other
    // set has left out; dots as zero-length lines. All are counted, the
    // first CompareSettings::listed_lines of each listed, in the sets'
    // order. None for the same picture, which compares no lines, and for
    // the same lines.
    std::size_t missing_line_count = 0;
    std::size_t extra_line_count = 0;
    std::vector<TurtleLine> missing_lines;
    std::vector<TurtleLine> extra_lines;
    InkCounts ink;
};

struct CompareSettings {
    // The most pixels that may differ (InkCounts::total()) for an attempt
    // with other lines to be close rather than differ.
    std::uint64_t tolerance = 0;
    std::size_t listed_lines = std::numeric_limits<std::size_t>::max();
};

// One side of a comparison: its drawing and, where it is already built, its
// drawing's line set, which compare() otherwise builds when it needs it
// (whenever any pixel differs).
struct ComparedDrawing {
    DrawingView drawing;
    const LineSet* lines = nullptr;
};

InkCounts count_ink(std::span<const std::uint32_t> target, std::span<const std::uint32_t> attempt);

Comparison compare(const ComparedDrawing& target, const ComparedDrawing& attempt,
                   const CompareSettings& settings = {});

// The first departure alone, as above; none when the runs' strokes agree.
std::optional<Departure> first_departure(std::span<const DrawnLine> target,
                                         std::span<const DrawnLine> attempt);

// A picture point in turtle coordinates.
Point turtle_point(Point picture_point);

}  // namespace zelva::run

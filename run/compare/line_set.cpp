#include "run/line_set.h"

#include "picture/pen_line.h"
#include "run/compare/internal/line_set_parts.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace zelva::run {

std::int32_t set_width(std::int32_t width)
{
    return picture::draws_one_pixel_wide(width) ? 1 : width;
}

StraightLine straight_line(const DrawnLine& line)
{
    return StraightLine::through(line.from, line.to, set_width(line.width), line.color);
}

namespace {

using Span = LineSet::Parts::Span;
using Dot = LineSet::Parts::Dot;

// Sorts values by their top 32 bits, keeping the order of those with equal
// top bits: three passes of a radix sort, 11, 11 and 10 bits.
void sort_by_top_half(std::vector<std::uint64_t>& values)
{
    std::vector<std::uint64_t> other(values.size());
    for (const int shift : {32, 43, 54}) {
        constexpr std::size_t kBuckets = std::size_t{1} << 11;
        std::array<std::size_t, kBuckets> starts{};
        for (const std::uint64_t value : values)
            ++starts[(value >> shift) & (kBuckets - 1)];
        std::size_t start = 0;
        for (std::size_t& bucket : starts)
            start += std::exchange(bucket, start);
        for (const std::uint64_t value : values)
            other[starts[(value >> shift) & (kBuckets - 1)]++] = value;
        values.swap(other);
    }
}

// The lines that are pieces, as (hash << 32) | index, sorted; the dots
// apart, sorted and each once.
struct Sorted {
    std::vector<std::uint64_t> pieces;
    std::vector<Dot> dots;
};

Sorted sort_lines(std::span<const DrawnLine> lines)
{
    Sorted sorted;
    sorted.pieces.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const DrawnLine& line = lines[i];
        if (line.from == line.to) {
            // A one-pixel pen sets no pixel for it.
            if (set_width(line.width) > 1)
                sorted.dots.push_back({set_width(line.width), line.color, line.from});
            continue;
        }
        sorted.pieces.push_back((std::uint64_t{straight_line(line).hash()} << 32) | i);
    }
    sort_by_top_half(sorted.pieces);
    // The algorithms of <algorithm> rather than of std::ranges here: the
    // browser build's library (emscripten 3.1.6's) has few of the latter.
    std::sort(sorted.dots.begin(), sorted.dots.end());
    sorted.dots.erase(std::unique(sorted.dots.begin(), sorted.dots.end()), sorted.dots.end());
    return sorted;
}

// A piece where it runs along its line.
struct Placed {
    StraightLine line;
    std::int32_t t0 = 0;
    std::int32_t t1 = 0;
    const DrawnLine* piece = nullptr;
};

Placed placed(const DrawnLine& piece)
{
    const StraightLine line = straight_line(piece);
    const std::int32_t from = line.t_of(piece.from);
    const std::int32_t to = line.t_of(piece.to);
    return {line, std::min(from, to), std::max(from, to), &piece};
}

// Adds the pieces of one hash, sorted by line and then t0: a line's pieces
// that touch or overlap make one span.
void merge_run(std::uint32_t hash, std::span<const Placed> run, LineSet::Parts& parts)
{
    for (std::size_t i = 0; i < run.size(); ++i) {
        const bool same_line = i > 0 && run[i].line == run[i - 1].line;
        if (same_line && run[i].t0 <= parts.spans.back().t1) {
            parts.spans.back().t1 = std::max(parts.spans.back().t1, run[i].t1);
            continue;
        }
        if (!same_line)
            parts.lines.push_back({hash, static_cast<std::uint32_t>(parts.spans.size()), *run[i].piece});
        parts.spans.push_back({run[i].t0, run[i].t1});
    }
}

// Sorts the pieces of one hash by line, then along it. Nearly every hash
// is of one line: the lines are told apart once each, and their pieces
// sorted by where they start, as plain integers. The buffers are kept from
// one hash to the next.
class RunSorter {
public:
    void sort(std::vector<Placed>& run)
    {
        lines_.clear();
        keyed_.clear();
        for (const Placed& piece : run) {
            std::size_t line = 0;
            while (line < lines_.size() && !(lines_[line] == piece.line))
                ++line;
            if (line == lines_.size()) lines_.push_back(piece.line);
            keyed_.push_back({{line, piece.t0}, piece});
        }
        if (lines_.size() > 1) {
            // The lines' own order, by rank.
            order_.resize(lines_.size());
            for (std::size_t i = 0; i < order_.size(); ++i)
                order_[i] = i;
            std::sort(order_.begin(), order_.end(),
                      [&](std::size_t p, std::size_t q) { return (lines_[p] <=> lines_[q]) < 0; });
            rank_.resize(lines_.size());
            for (std::size_t rank = 0; rank < order_.size(); ++rank)
                rank_[order_[rank]] = rank;
            for (auto& [key, piece] : keyed_)
                key.first = rank_[key.first];
        }
        std::sort(keyed_.begin(), keyed_.end(),
                  [](const auto& p, const auto& q) { return p.first < q.first; });
        for (std::size_t i = 0; i < run.size(); ++i)
            run[i] = keyed_[i].second;
    }

private:
    std::vector<StraightLine> lines_;
    std::vector<std::size_t> order_;
    std::vector<std::size_t> rank_;
    std::vector<std::pair<std::pair<std::size_t, std::int32_t>, Placed>> keyed_;
};

void merge_pieces(std::span<const DrawnLine> lines, std::span<const std::uint64_t> pieces,
                  LineSet::Parts& parts)
{
    // The pieces are read in the hashes' order, all over memory: asked for
    // this far ahead, they are there when they are needed.
    constexpr std::size_t kAhead = 32;
    const auto piece
        = [&](std::size_t i) -> const DrawnLine& { return lines[static_cast<std::uint32_t>(pieces[i])]; };
    std::vector<Placed> run;
    RunSorter sorter;
    for (std::size_t first = 0; first < pieces.size();) {
        const auto hash = static_cast<std::uint32_t>(pieces[first] >> 32);
        run.clear();
        std::size_t end = first;
        for (; end < pieces.size() && pieces[end] >> 32 == hash; ++end) {
            if (end + kAhead < pieces.size()) __builtin_prefetch(&piece(end + kAhead));
            run.push_back(placed(piece(end)));
        }
        if (run.size() > 1) sorter.sort(run);
        merge_run(hash, run, parts);
        first = end;
    }
}

}  // namespace

std::vector<bool> LineSet::Parts::covers(std::span<const Dot> sorted_dots) const
{
    std::vector<bool> covered(sorted_dots.size(), false);
    if (sorted_dots.empty()) return covered;
    constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
    for (std::size_t line = 0; line < lines.size(); ++line) {
        const StraightLine straight_line = straight(line);
        for (const Span& span : spans_of(line)) {
            const Point from = straight_line.point_at(span.t0);
            const Point to = straight_line.point_at(span.t1);
            // The dots of this pen between the span's ends' columns.
            const Dot low{straight_line.width, straight_line.color, {std::min(from.x, to.x), kLeast}};
            const Dot high{straight_line.width, straight_line.color, {std::max(from.x, to.x), kMost}};
            const auto begin = std::lower_bound(sorted_dots.begin(), sorted_dots.end(), low);
            const auto end = std::upper_bound(sorted_dots.begin(), sorted_dots.end(), high);
            for (auto dot = begin; dot != end; ++dot) {
                const std::int32_t t = straight_line.t_of(dot->at);
                if (straight_line.passes_through(dot->at) && t >= span.t0 && t <= span.t1) {
                    covered[static_cast<std::size_t>(dot - sorted_dots.begin())] = true;
                }
            }
        }
    }
    return covered;
}

LineSet::LineSet(std::span<const DrawnLine> lines) : parts_(std::make_unique<Parts>())
{
    Sorted sorted = sort_lines(lines);
    // At most one line and one span a piece: no copying as they grow.
    parts_->lines.reserve(sorted.pieces.size());
    parts_->spans.reserve(sorted.pieces.size());
    merge_pieces(lines, sorted.pieces, *parts_);
    // A dot on a line of its own pen adds nothing to the set.
    const std::vector<bool> covered = parts_->covers(sorted.dots);
    for (std::size_t i = 0; i < sorted.dots.size(); ++i)
        if (!covered[i]) parts_->dots.push_back(sorted.dots[i]);
}

LineSet::~LineSet() = default;
LineSet::LineSet(LineSet&&) noexcept = default;
LineSet& LineSet::operator=(LineSet&&) noexcept = default;

bool operator==(const LineSet& a, const LineSet& b)
{
    const LineSet::Parts& p = a.parts();
    const LineSet::Parts& q = b.parts();
    if (p.lines.size() != q.lines.size() || p.spans != q.spans || p.dots != q.dots) return false;
    for (std::size_t line = 0; line < p.lines.size(); ++line) {
        if (p.lines[line].hash != q.lines[line].hash || p.lines[line].first != q.lines[line].first
            || !(p.straight(line) == q.straight(line))) {
            return false;
        }
    }
    return true;
}

}  // namespace zelva::run

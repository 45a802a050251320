#include "turtle/forward_move.h"
#include "turtle/internal/move_parts.h"

#include "exact/cosine_sine.h"
#include "exact/error_bound.h"
#include "exact/extended.h"
#include "exact/heading_angle.h"
#include "exact/wide_int.h"
#include "exact/wide_product.h"

#include <array>
#include <cstddef>

namespace zelva::turtle {

namespace {

using exact::cosine_sine;
using exact::CosineSine;
using exact::CosineSineEstimate;
using exact::ErrorBound;
using exact::estimate_cosine_sine;
using exact::Extended;
using exact::FixedEstimate;
using exact::heading_angle;
using exact::Int128;
using exact::kEstimateErrorUnits;
using exact::unsigned_abs;
using exact::wide_product;

std::int32_t low_32_bits(std::int64_t value)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// coordinate + n * ratio in extended precision, truncated toward zero.
std::int32_t moved(std::int32_t coordinate, std::int32_t n, const Extended& ratio)
{
    const Extended step = multiply(Extended::from_int32(n), ratio);
    return low_32_bits(truncate_to_int64(add(step, Extended::from_int32(coordinate))));
}

// The extended result R = ((n * C) rounded + coordinate) rounded, with C the
// extended cosine (or sine) and c its fixed-point estimate, differs from
// coordinate + n * c by at most, in units of 2^-64 (a rounding to a 64-bit
// significand costs at most 2^-64 of the value):
//   |n| * |c - C|          <= |n| * (kEstimateErrorUnits + 1/2)
//                             (the estimate's bound, C's rounding),
//   the product's rounding <= |n * C| <= |n|,
//   the sum's rounding     <= |coordinate| + |n| + 1.
constexpr ErrorBound kErrorPerLength = ErrorBound::units(kEstimateErrorUnits) + ErrorBound::ratio(1, 2)
    + ErrorBound::units(1) + ErrorBound::units(1);
constexpr std::uint64_t kMarginPerLength = kErrorPerLength.ceiling();
// The margin around a sum: kMarginPerLength |n| + |coordinate| + 1. At most
// (kMarginPerLength + 1) 2^31 + 1, which must stay below 2^63 for the
// interval to span at most one integer.
static_assert(((kMarginPerLength + 1) << 31) + 1 < std::uint64_t{1} << 63);

// The new coordinate from the fixed-point estimate, if its truncation is
// certain: when the whole interval of the margin around
// coordinate + n * c lies strictly between two integers, R truncates to the
// same integer as every point of it. All of this is integer arithmetic, the
// same on every processor.
bool settled_truncation(std::int32_t coordinate, std::int32_t n, FixedEstimate ratio, std::int32_t& result)
{
    const std::uint64_t length = unsigned_abs(n);
    // A coordinate in units of 2^-64 plus a length times an estimate (below
    // 2^95) fits in 128 bits.
    const auto step = static_cast<Int128>(wide_product(length, ratio.magnitude));
    const Int128 sum = (static_cast<Int128>(coordinate) << 64) + ((n < 0) != ratio.negative ? -step : step);
    // The sum's fraction must keep the margin from both integers around it.
    const std::uint64_t margin = kMarginPerLength * length + unsigned_abs(coordinate) + 1;
    const auto fraction = static_cast<std::uint64_t>(sum);
    if (fraction <= margin || fraction >= 0 - margin) return false;
    // Truncation toward zero of a non-integer: the floor, or one above it below zero.
    const auto floor = static_cast<std::int64_t>(sum >> 64);
    result = low_32_bits(floor >= 0 ? floor : floor + 1);
    return true;
}

TurtlePoint exact_trigonometric_move(TurtlePoint from, double angle, std::int32_t n)
{
    const CosineSine ratios = cosine_sine(angle);
    return {moved(from.x, n, ratios.cosine), moved(from.y, n, ratios.sine)};
}

// The estimates of the headings met lately. A drawing turns by a few angles
// again and again, and the estimate is the dearest part of a move: a
// quarter of the renderer's time on the million-move example, more in
// WebAssembly, which multiplies 64-bit words in four pieces. An entry keeps
// the last heading of its residue, so that a heading that never comes back
// costs a comparison. A heading's estimate is a function of the heading
// alone: kept or worked out anew, the moves are the same.
class RecentEstimates {
public:
    const CosineSineEstimate& of(std::int32_t heading)
    {
        Entry& entry = entries_[static_cast<std::uint32_t>(heading) % kEntries];
        if (!entry.held || entry.heading != heading) {
            entry = {heading, true, estimate_cosine_sine(heading_angle(heading))};
        }
        return entry.estimate;
    }

private:
    static constexpr std::size_t kEntries = 1024;
    struct Entry {
        std::int32_t heading = 0;
        bool held = false;
        CosineSineEstimate estimate;
    };
    std::array<Entry, kEntries> entries_{};
};

// One per thread, so that callers on several threads never share one. A
// run moves its turtle on one thread, but forward_move asks nothing of its
// callers' threads: two runs at once, or the reading ahead working out the
// estimates of several chunks side by side, ask on several threads at once.
thread_local RecentEstimates recent_estimates;

}  // namespace

const CosineSineEstimate& heading_estimate(std::int32_t heading)
{
    return recent_estimates.of(heading);
}

TurtlePoint trigonometric_move(TurtlePoint from, std::int32_t heading, std::int32_t n,
                               const CosineSineEstimate& estimate)
{
    TurtlePoint to;
    // Near an integer the estimate cannot decide the truncation: take the
    // extended cosine and sine themselves.
    if (!settled_truncation(from.x, n, estimate.cosine, to.x)
        || !settled_truncation(from.y, n, estimate.sine, to.y))
        return exact_trigonometric_move(from, heading_angle(heading), n);
    return to;
}

TurtlePoint trigonometric_move_reference(TurtlePoint from, std::int32_t heading, std::int32_t n)
{
    return exact_trigonometric_move(from, heading_angle(heading), n);
}

// trigonometric_move() with this thread's estimate, written out again: the
// one-thread run's move, inlined whole.
TurtlePoint forward_move(TurtlePoint from, std::int32_t heading, std::int32_t n)
{
    if (const auto along_an_axis = axis_move(from, heading, n)) return *along_an_axis;
    const CosineSineEstimate& estimate = recent_estimates.of(heading);
    TurtlePoint to;
    if (!settled_truncation(from.x, n, estimate.cosine, to.x)
        || !settled_truncation(from.y, n, estimate.sine, to.y))
        return exact_trigonometric_move(from, heading_angle(heading), n);
    return to;
}

}  // namespace zelva::turtle

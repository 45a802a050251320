#include "turtle/forward_move.h"
#include "turtle/wrapping.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace zelva::turtle {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the trigonometric move needs the x87 80-bit extended format");

namespace {

// Sign 0, biased exponent 0x3FF9, significand 0x8EFA351294E9C8AF, least
// significant byte first: one unit above the extended value nearest pi/180.
constexpr unsigned char kFactorBytes[10] = {0xAF, 0xC8, 0xE9, 0x94, 0x12, 0x35, 0xFA, 0x8E, 0xF9, 0x3F};

const long double kFactor = [] {
    long double factor = 0;
    std::memcpy(&factor, kFactorBytes, sizeof kFactorBytes);
    return factor;
}();

// Truncation toward zero to 64 bits, then the low 32 bits.
std::int32_t low_32_bits(long double value)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(value)));
}

// The angle's two roundings: extended product, then double.
double angle_of(std::int32_t heading)
{
    const long double angle = static_cast<long double>(heading) * kFactor;
    return static_cast<double>(angle);
}

// coordinate + n × ratio, each step rounded to extended.
long double moved(std::int32_t coordinate, std::int32_t n, long double ratio)
{
    const long double step = static_cast<long double>(n) * ratio;
    return step + static_cast<long double>(coordinate);
}

// The new coordinate from double-precision arithmetic, if its truncation is
// certain. The extended result differs from coordinate + n × ratio_estimate
// by less than the margin: the double cosine's error (under one double ulp,
// 2^-53) and the double product's and sum's roundings, each well below
// 2^-51 of |n| or of the sum; the extended result's own errors are smaller
// still. When both ends of that interval truncate alike, so does the
// extended result.
bool settled_truncation(std::int32_t coordinate, std::int32_t n, double ratio_estimate, std::int32_t& result)
{
    const double sum = static_cast<double>(coordinate) + static_cast<double>(n) * ratio_estimate;
    const double margin = (std::fabs(static_cast<double>(n)) + std::fabs(sum) + 1.0) * 0x1p-50;
    const std::int64_t low = static_cast<std::int64_t>(sum - margin);
    const std::int64_t high = static_cast<std::int64_t>(sum + margin);
    if (low != high) return false;
    result = static_cast<std::int32_t>(static_cast<std::uint32_t>(low));
    return true;
}

TurtlePoint trigonometric_move(TurtlePoint from, std::int32_t heading, std::int32_t n)
{
    const double angle = angle_of(heading);
    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    TurtlePoint to;
    // Near an integer the double ratios cannot decide the truncation: take
    // the extended cosine and sine themselves.
    if (!settled_truncation(from.x, n, cosine, to.x) || !settled_truncation(from.y, n, sine, to.y))
        return trigonometric_move_reference(from, heading, n);
    return to;
}

}  // namespace

long double degrees_to_radians_factor() { return kFactor; }

TurtlePoint trigonometric_move_reference(TurtlePoint from, std::int32_t heading, std::int32_t n)
{
    const double angle = angle_of(heading);
    const long double cosine = std::cos(static_cast<long double>(angle));
    const long double sine = std::sin(static_cast<long double>(angle));
    return {low_32_bits(moved(from.x, n, cosine)), low_32_bits(moved(from.y, n, sine))};
}

TurtlePoint forward_move(TurtlePoint from, std::int32_t heading, std::int32_t n)
{
    switch (heading) {
    case 90:
    case -270: return {from.x, wrap_add(from.y, n)};
    case 180:
    case -180: return {wrap_sub(from.x, n), from.y};
    case 270:
    case -90: return {from.x, wrap_sub(from.y, n)};
    case 0: return {wrap_add(from.x, n), from.y};
    default: return trigonometric_move(from, heading, n);
    }
}

}  // namespace zelva::turtle

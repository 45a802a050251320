#pragma once
// The choices the exact cosine and sine rest on, each a constant or a
// constexpr function of constants: the table's step, the limbs of 2/pi
// beyond a precision's, the range of the angles and the series' term
// counts. cosine_sine.cpp computes with them and cosine_sine_budget.h works
// out the error of that computation from them, so that a change to one of
// them is checked again when it compiles.

#include "exact/cosine_sine.h"
#include "exact/internal/trig_constants.h"

#include <array>
#include <bit>
#include <cstdint>
#include <iterator>

namespace zelva::exact::cosine_sine_parameters {

namespace constants = trig_constants;

// The angle is reduced to (N + f) pi/2 with |f| <= 1/2, and |f| split into
// kStepBits top bits, the table's step i, and a rest: r = |f| pi/2 is
// i pi / 2^(kStepBits + 1) + t.
inline constexpr int kStepBits = 8;
static_assert(constants::kTableSteps == 2 << kStepBits);
// |f| <= 1/2 reaches step 2^(kStepBits - 1) at most (at exactly 1/2): the
// tables end there.
static_assert(std::size(constants::kSineOfStep) == (1 << (kStepBits - 1)) + 1);
static_assert(std::size(constants::kCosineOfStep) == (1 << (kStepBits - 1)) + 1);

// t = rest * pi/2 < 2^-kStepBits * pi/2 < 2^-(kStepBits - 1): t has at least
// this many leading zero bits.
inline constexpr int kStepZeros = kStepBits - 1;

// 2/pi is taken to this many limbs more than the precision.
inline constexpr int kExtraReductionLimbs = 1;
static_assert(constants::kLimbs + kExtraReductionLimbs <= constants::kReductionLimbs);

// The angle is m * 2^-shift with m a 53-bit integer; the reduction shifts
// limbs by shift bits and by 64 - shift, both of which must lie in 1..63.
inline constexpr int kSmallestShift = 53 - kLargestAngleLog2;
inline constexpr int kLargestShift = 52 - kSmallestAngleLog2;
static_assert(kSmallestShift >= 1 && kLargestShift <= 63);

constexpr int floor_log2(int k)
{
    return std::bit_width(static_cast<unsigned>(k)) - 1;
}

// The sum of floor(log2 k) for k = 2..n, at most log2 n!.
constexpr int log2_factorial_floor(int n)
{
    int sum = 0;
    for (int k = 2; k <= n; ++k)
        sum += floor_log2(k);
    return sum;
}

// How many terms of a series in t with powers first_power, first_power + 2,
// ... a precision of W limbs evaluates when t < 2^-zeros: enough that the
// first one left out, t^n / n!, is below an eighth of a unit, 2^-(64 W + 3).
// log2_factorial_floor(n) standing for log2 n! errs toward more terms.
constexpr int series_terms(int limbs, int zeros, int first_power)
{
    int log2_factorial = log2_factorial_floor(first_power);
    int terms = 0;
    for (int power = first_power; zeros * power + log2_factorial < 64 * limbs + 3; power += 2) {
        ++terms;
        log2_factorial += floor_log2(power + 1) + floor_log2(power + 2);
    }
    return terms;
}

// The term count cosine_sine.cpp takes at W limbs when t has `zeros`
// leading zero bits. One limb, the fast estimate, takes the count for the
// largest t at every angle: a constant, whose loops the compiler unrolls.
// Wider precisions, on the exact path, take fewer terms as t shrinks: near
// a multiple of pi/2 (heading a multiple of 90, every move of a square) t
// is tiny.
constexpr int terms_taken(int limbs, int zeros, int first_power)
{
    return series_terms(limbs, limbs == 1 ? kStepZeros : zeros, first_power);
}

// The largest count of t's leading zeros a precision looks at: all of its
// bits when the counts depend on it.
constexpr int largest_zeros(int limbs)
{
    return limbs == 1 ? kStepZeros : 64 * limbs;
}

// sin t = t - t^3/3! + ... and 1 - cos t = t^2/2! - t^4/4! + ...
inline constexpr int kSinePower = 1;
inline constexpr int kOneMinusCosinePower = 2;

// The largest 1/n! either series takes, at the widest precision and the
// largest t, is in the table.
static_assert(kSinePower + 2 * (terms_taken(constants::kLimbs, kStepZeros, kSinePower) - 1)
              <= constants::kLargestFactorial);
static_assert(kOneMinusCosinePower
                  + 2 * (terms_taken(constants::kLimbs, kStepZeros, kOneMinusCosinePower) - 1)
              <= constants::kLargestFactorial);

// The term counts of a wider precision for each count of t's leading zeros.
template <int W>
struct SeriesTerms {
    static constexpr auto table(int first_power)
    {
        std::array<std::int8_t, 64 * W + 1> terms{};
        for (int zeros = kStepZeros; zeros <= 64 * W; ++zeros) {
            terms[zeros] = static_cast<std::int8_t>(terms_taken(W, zeros, first_power));
        }
        return terms;
    }
    static constexpr auto kSine = table(kSinePower);
    static constexpr auto kOneMinusCosine = table(kOneMinusCosinePower);
};

}  // namespace zelva::exact::cosine_sine_parameters

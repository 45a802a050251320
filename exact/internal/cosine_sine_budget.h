#pragma once
// The error of the cosine and sine at a precision of W limbs, in units
// u = 2^(-64 W), term by term in the order cosine_sine.cpp computes them.
// Every term is a function of the constants of cosine_sine_parameters.h, so
// a change to the table's step, the term counts or the limbs of 2/pi is
// checked again when this compiles: every precision, the one-limb estimate
// included, must stay within kEstimateErrorUnits, the half-width of the
// certainty window and the estimate's share of the fast move's margin.
//
// A floor, a constant truncated to W limbs (2/pi, pi/4, 1/n!) and a table
// entry (rounded to nearest at eight limbs, then truncated) each cost at
// most one unit. The errors are taken at the computed t in steps 3 and 4;
// step 2's error in the argument passes on to the result unscaled, sine and
// cosine moving no faster than their argument.

#include "exact/error_bound.h"
#include "exact/internal/cosine_sine_parameters.h"

#include <algorithm>

namespace zelva::exact::cosine_sine_budget {

using namespace cosine_sine_parameters;

inline constexpr ErrorBound kUnit = ErrorBound::units(1);
// 355/113 lies above pi.
inline constexpr ErrorBound kHalfPi = ErrorBound::ratio(355, 226);

// 1/n!, rounded up.
constexpr ErrorBound inverse_factorial(int n)
{
    std::uint64_t factorial = 1;
    for (int k = 2; k <= n; ++k) {
        // Far below the bound's resolution, to which it rounds up.
        if (factorial > (std::uint64_t{1} << 58)) return ErrorBound::power_of_two(-64);
        factorial *= static_cast<std::uint64_t>(k);
    }
    return ErrorBound::ratio(1, factorial);
}

// 1. Reduction: |f| from y = angle * 2/pi. 2/pi truncated to
//    W + kExtraReductionLimbs limbs costs below angle * 2^(-64 (W + extra)),
//    under 2^(kLargestAngleLog2 - 64 extra) u; the window's shift floors.
constexpr ErrorBound reduction_error()
{
    return ErrorBound::power_of_two(kLargestAngleLog2 - 64 * kExtraReductionLimbs) + kUnit;
}

// 2. Split: t = 2 rest * pi/4, with pi/4 truncated (1 u, times
//    2 rest < 2^-kStepZeros) and the product floored. The argument
//    i pi / 2^(kStepBits + 1) + t is off by that and pi/2 times |f|'s error.
constexpr ErrorBound argument_error()
{
    const ErrorBound t_error = kUnit * ErrorBound::power_of_two(-kStepZeros) + kUnit;
    return t_error + kHalfPi * reduction_error();
}

// Horner's steps h = 1/n! - T h, from the innermost coefficient (truncated)
// out to n = outermost, where T is t^2 floored: each step adds its
// coefficient's truncation and its floor, and carries T times the error
// before it and the error of T (1 u) times h <= 1/(n + 2)!.
constexpr ErrorBound horner_error(int innermost, int outermost, ErrorBound t_squared)
{
    ErrorBound error = kUnit;
    for (int n = innermost - 2; n >= outermost; n -= 2) {
        error = kUnit + kUnit + t_squared * error + inverse_factorial(n + 2) * kUnit;
    }
    return error;
}

// The first term left out, t^n / n! < 2^-(zeros n) / 2^log2_factorial_floor(n),
// bounds all that is left out: the terms after it alternate and shrink.
constexpr ErrorBound omitted_terms(int limbs, int zeros, int first_power, int terms)
{
    const int power = first_power + 2 * terms;
    return ErrorBound::power_of_two(64 * limbs - zeros * power - log2_factorial_floor(power));
}

// 3a. sin t = t - t (T h) with h = 1/3! - T (1/5! - ...): two more floors,
//     the first carrying T's error times h <= 1/3!. Of one term, sin t is t.
constexpr ErrorBound sine_evaluation_error(int terms, int zeros)
{
    if (terms == 1) return {};
    const ErrorBound t = ErrorBound::power_of_two(-zeros);
    const ErrorBound t_squared = t * t;
    const ErrorBound t_squared_h
        = kUnit + t_squared * horner_error(2 * terms - 1, 3, t_squared) + inverse_factorial(3);
    return kUnit + t * t_squared_h;
}

// 3b. 1 - cos t = T g with g = 1/2! - T (1/4! - ...): one more floor,
//     carrying T's error times g <= 1/2!. Of no terms, 1 - cos t is 0.
constexpr ErrorBound one_minus_cosine_evaluation_error(int terms, int zeros)
{
    if (terms == 0) return {};
    const ErrorBound t = ErrorBound::power_of_two(-zeros);
    const ErrorBound t_squared = t * t;
    return kUnit + t_squared * horner_error(2 * terms, 2, t_squared) + inverse_factorial(2);
}

// A series' error at the worst of the counts of t's leading zeros the
// precision looks at, with the terms it takes there. Of the counts that
// take the same terms, the smallest is the worst: its t is the largest.
template <typename EvaluationError>
constexpr ErrorBound series_error(int limbs, int first_power, EvaluationError evaluation_error)
{
    ErrorBound worst;
    int terms_before = -1;
    for (int zeros = kStepZeros; zeros <= largest_zeros(limbs); ++zeros) {
        const int terms = terms_taken(limbs, zeros, first_power);
        if (terms == terms_before) continue;
        terms_before = terms;
        worst = std::max(worst,
                         evaluation_error(terms, zeros) + omitted_terms(limbs, zeros, first_power, terms));
    }
    return worst;
}

constexpr ErrorBound sine_series_error(int limbs)
{
    return series_error(limbs, kSinePower, sine_evaluation_error);
}

constexpr ErrorBound one_minus_cosine_series_error(int limbs)
{
    return series_error(limbs, kOneMinusCosinePower, one_minus_cosine_evaluation_error);
}

// 4. Sum: sin a - sin a (1 - cos t) + cos a sin t, and the cosine's
//    cos a - cos a (1 - cos t) - sin a sin t, with sin a and cos a from the
//    table (at most 1, each within an entry's error): the entry, and two
//    floored products, each carrying a series' error and the entry's error
//    times 1 - cos t < t^2/2 or sin t < t.
constexpr ErrorBound sum_error(int limbs)
{
    const ErrorBound t = ErrorBound::power_of_two(-kStepZeros);
    const ErrorBound table_entry = kUnit;
    const ErrorBound times_one_minus_cosine
        = kUnit + one_minus_cosine_series_error(limbs) + t * t * ErrorBound::ratio(1, 2) * table_entry;
    const ErrorBound times_sine = kUnit + sine_series_error(limbs) + t * table_entry;
    return table_entry + times_one_minus_cosine + times_sine;
}

// The cosine's or the sine's error at W limbs.
constexpr ErrorBound total_error(int limbs)
{
    return sum_error(limbs) + argument_error();
}

// Whether the values at W limbs stay within kEstimateErrorUnits: every
// precision cosine_sine.cpp evaluates asserts it.
constexpr bool within_estimate_bound(int limbs)
{
    return total_error(limbs) <= ErrorBound::units(kEstimateErrorUnits);
}

}  // namespace zelva::exact::cosine_sine_budget

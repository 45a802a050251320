#include "exact/cosine_sine.h"

#include "exact/internal/cosine_sine_budget.h"
#include "exact/internal/cosine_sine_parameters.h"
#include "exact/internal/fixed_fraction.h"
#include "exact/internal/trig_constants.h"

#include "exact/double_parts.h"
#include "exact/nearest_even.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <utility>

// How the values are found, at a precision of W limbs (unit u = 2^(-64 W));
// cosine_sine_budget.h bounds the error of each step, and its sum, about
// 8.3 u, within kEstimateErrorUnits:
//
// 1. Reduction. The angle is m * 2^-shift with m a 53-bit integer.
//    y = angle * 2/pi is formed as m times 2/pi truncated to
//    W + kExtraReductionLimbs limbs; y = N + f with N the nearest integer
//    and |f| <= 1/2, and the angle is N * pi/2 + f * pi/2.
// 2. Split. r = |f| * pi/2 in [0, pi/4] is a + t with a = i * pi/512, i from
//    |f|'s top kStepBits bits, and t = (rest of |f|) * pi/2 in [0, pi/512).
// 3. Series. sin t = t - t^3/3! + ... and 1 - cos t = t^2/2! - t^4/4! + ...
//    in Horner's form in t^2, of as many terms as leave the rest below an
//    eighth of a unit.
// 4. Sum. sin(a + t) = sin a - sin a (1 - cos t) + cos a sin t and
//    cos(a + t) = cos a - cos a (1 - cos t) - sin a sin t, with sin a and
//    cos a from the table.
// The tests hold the one-limb estimate to the bound on the offline table;
// the largest error seen there and on two million random headings is
// about 4 u.
//
// Rounding is Ziv's: the result rounds to extended precision when the
// value kErrorUnits below it and the value kErrorUnits above it round
// alike, the true value lying between them. Otherwise the next, wider
// precision is tried. Two limbs settle almost every angle. Near a multiple
// of pi/2 the sine or cosine is tiny and loses its leading bits to the
// fixed point: the smallest among the move's angles is about 2^-60.5
// (heading 2610; only multiples of 90 come near a multiple of pi/2, and
// tests/exact/make_trig_cases.py tries them all), which three limbs still
// give to about 127 bits, 63 more than the result keeps. Of all 2^32
// headings' angles, 12 need three limbs and none more, and for those 12
// the nearest values at two limbs are the result all the same (counted by
// bench/heading_census); five and eight limbs are a reserve.

namespace zelva::exact {

namespace {

namespace constants = trig_constants;
using namespace cosine_sine_parameters;

// The bound of every precision's values, the one-limb estimate's included.
constexpr std::uint64_t kErrorUnits = kEstimateErrorUnits;

// The two's complement of the value when negate is 1; the value when 0.
template <int W>
void negate_if(FixedFraction<W>& value, std::uint64_t negate)
{
    const std::uint64_t mask = 0 - negate;
    std::uint64_t carry = negate;
    for (int i = 0; i < W; ++i) {
        const std::uint64_t limb = (value.limbs[i] ^ mask) + carry;
        carry = limb < carry ? 1 : 0;
        value.limbs[i] = limb;
    }
}

// a when pick_b is 0, b when it is 1.
template <int W>
FixedFraction<W> select(std::uint64_t pick_b, const FixedFraction<W>& a, const FixedFraction<W>& b)
{
    const std::uint64_t mask = 0 - pick_b;
    FixedFraction<W> result;
    for (int i = 0; i < W; ++i)
        result.limbs[i] = a.limbs[i] ^ ((a.limbs[i] ^ b.limbs[i]) & mask);
    return result;
}

// angle = (N + f) * pi/2: |f| with its sign and N modulo 4.
template <int W>
struct Reduced {
    FixedFraction<W> fraction;
    bool fraction_negative = false;
    unsigned quadrant = 0;
};

template <int W>
Reduced<W> reduce(const DoubleParts& angle)
{
    constexpr int kTwoOverPiLimbs = W + kExtraReductionLimbs;
    // m * 2/pi * 2^(64 kTwoOverPiLimbs), least significant limb first, with
    // a zero limb on top for the window below.
    std::array<std::uint64_t, kTwoOverPiLimbs + 2> product{};
    std::uint64_t carry = 0;
    for (int i = 0; i < kTwoOverPiLimbs; ++i) {
        const UInt128 part
            = wide_product(angle.significand, constants::kTwoOverPi[kTwoOverPiLimbs - 1 - i]) + carry;
        product[i] = static_cast<std::uint64_t>(part);
        carry = static_cast<std::uint64_t>(part >> 64);
    }
    product[kTwoOverPiLimbs] = carry;
    // y * 2^(64 W) is the product shifted right by kExtraReductionLimbs limbs
    // and shift bits; its low W limbs are y's fraction, the next limb's low
    // bits N modulo 4.
    const int shift = -angle.exponent;
    constexpr int kSkipped = kExtraReductionLimbs;
    std::array<std::uint64_t, W + 1> window{};
    for (int j = 0; j <= W; ++j) {
        window[j] = (product[j + kSkipped] >> shift) | (product[j + kSkipped + 1] << (64 - shift));
    }
    Reduced<W> reduced;
    for (int j = 0; j < W; ++j)
        reduced.fraction.limbs[j] = window[j];
    // A fraction of 1/2 or more belongs to the next multiple: f = fraction - 1,
    // |f| its two's complement. Without a branch: half the angles take it.
    const std::uint64_t above_half = reduced.fraction.limbs[W - 1] >> 63;
    negate_if(reduced.fraction, above_half);
    reduced.fraction_negative = above_half != 0;
    reduced.quadrant = static_cast<unsigned>(window[W] + above_half) & 3;
    return reduced;
}

template <int W>
FixedFraction<W> inverse_factorial(int n)
{
    return FixedFraction<W>::truncated(constants::kInverseFactorial[n]);
}

template <int W>
int leading_zeros(const FixedFraction<W>& value)
{
    for (int i = W - 1; i >= 0; --i) {
        if (value.limbs[i] != 0) return 64 * (W - 1 - i) + std::countl_zero(value.limbs[i]);
    }
    return 64 * W;
}

// sin t by its series, of the given number of terms.
template <int W>
FixedFraction<W> sine_series(const FixedFraction<W>& t, const FixedFraction<W>& t_squared, int terms)
{
    if (terms == 1) return t;
    // h = 1/3! - t^2 (1/5! - t^2 (...)), each step below its coefficient.
    FixedFraction<W> h = inverse_factorial<W>(2 * terms - 1);
    for (int n = 2 * terms - 3; n >= 3; n -= 2)
        h = inverse_factorial<W>(n) - t_squared * h;
    return t - t * (t_squared * h);
}

// 1 - cos t by its series, of the given number of terms.
template <int W>
FixedFraction<W> one_minus_cosine_series(const FixedFraction<W>& t_squared, int terms)
{
    if (terms == 0) return {};
    FixedFraction<W> g = inverse_factorial<W>(2 * terms);
    for (int n = 2 * terms - 2; n >= 2; n -= 2)
        g = inverse_factorial<W>(n) - t_squared * g;
    return t_squared * g;
}

struct TermCounts {
    int sine = 0;
    int one_minus_cosine = 0;
};

// The terms each series takes for this t, as terms_taken says: at one limb
// constants, wider by t's leading zeros.
template <int W>
TermCounts term_counts(const FixedFraction<W>& t)
{
    if constexpr (W == 1) {
        constexpr TermCounts kEveryAngle{terms_taken(1, kStepZeros, kSinePower),
                                         terms_taken(1, kStepZeros, kOneMinusCosinePower)};
        return kEveryAngle;
    } else {
        const int zeros = leading_zeros(t);
        return {SeriesTerms<W>::kSine[zeros], SeriesTerms<W>::kOneMinusCosine[zeros]};
    }
}

constexpr int kRestBits = 64 - kStepBits;

// The table entry of |f|: its top kStepBits bits.
template <int W>
int table_step(const FixedFraction<W>& fraction)
{
    return static_cast<int>(fraction.limbs[W - 1] >> kRestBits);
}

// sin r and cos r for r = |f| pi/2 in [0, pi/4].
template <int W>
struct Magnitudes {
    FixedFraction<W> sine;
    FixedFraction<W> cosine;
};

template <int W>
Magnitudes<W> evaluate(const FixedFraction<W>& fraction)
{
    const int step = table_step(fraction);
    // Twice the rest of |f|, below 2^-kStepZeros: t = 2 rest * pi/4.
    FixedFraction<W> twice_rest = fraction;
    twice_rest.limbs[W - 1] &= (std::uint64_t{1} << kRestBits) - 1;
    add_to(twice_rest, twice_rest);
    static constexpr auto kPiOverFour = FixedFraction<W>::truncated(constants::kPiOverFour);
    const FixedFraction<W> t = twice_rest * kPiOverFour;
    const FixedFraction<W> t_squared = t * t;
    const TermCounts terms = term_counts(t);
    const FixedFraction<W> sine_t = sine_series(t, t_squared, terms.sine);
    const FixedFraction<W> one_minus_cosine_t = one_minus_cosine_series(t_squared, terms.one_minus_cosine);
    const auto sine_a = FixedFraction<W>::truncated(constants::kSineOfStep[step]);
    const auto cosine_a = FixedFraction<W>::truncated(constants::kCosineOfStep[step]);
    return {sine_a - sine_a * one_minus_cosine_t + cosine_a * sine_t,
            cosine_a - cosine_a * one_minus_cosine_t - sine_a * sine_t};
}

template <int W>
struct SignedFraction {
    FixedFraction<W> magnitude;
    bool negative = false;
};

template <int W>
struct SignedCosineSine {
    SignedFraction<W> cosine;
    SignedFraction<W> sine;
};

// The cosine and sine of the angle at W limbs, each within kErrorUnits.
template <int W>
SignedCosineSine<W> evaluate_signed(const DoubleParts& angle)
{
    static_assert(cosine_sine_budget::within_estimate_bound(W));
    const Reduced<W> reduced = reduce<W>(angle);
    const Magnitudes<W> r = evaluate(reduced.fraction);
    // sin and cos of N pi/2 + f pi/2 are, for N = 0, 1, 2, 3 modulo 4:
    // (f sign) sin r, cos r, -(f sign) sin r, -cos r and cos r, -(f sign) sin r,
    // -cos r, (f sign) sin r. Chosen without branches, the quadrant being
    // as good as random from move to move.
    const std::uint64_t odd = reduced.quadrant & 1;
    const bool upper_half = (reduced.quadrant & 2) != 0;
    const SignedFraction<W> sine_term{r.sine, (reduced.fraction_negative != (odd != 0)) != upper_half};
    const SignedFraction<W> cosine_term{r.cosine, upper_half};
    SignedCosineSine<W> result{{select(odd, cosine_term.magnitude, sine_term.magnitude),
                                odd != 0 ? sine_term.negative : cosine_term.negative},
                               {select(odd, sine_term.magnitude, cosine_term.magnitude),
                                odd != 0 ? cosine_term.negative : sine_term.negative}};
    // sin(-x) = -sin x; cos(-x) = cos x.
    result.sine.negative = result.sine.negative != angle.negative;
    return result;
}

template <int W>
FixedFraction<W> shifted_left(const FixedFraction<W>& value, int bits)
{
    FixedFraction<W> result;
    const int limbs = bits / 64;
    const int rest = bits % 64;
    for (int i = W - 1; i >= limbs; --i) {
        std::uint64_t limb = value.limbs[i - limbs] << rest;
        if (rest != 0 && i - limbs - 1 >= 0) limb |= value.limbs[i - limbs - 1] >> (64 - rest);
        result.limbs[i] = limb;
    }
    return result;
}

// The bits of a normalized fraction below its top limb.
template <int W>
DroppedBits dropped_below_top_limb(const FixedFraction<W>& normalized)
{
    if constexpr (W == 1) {
        return {};
    } else {
        DroppedBits dropped = dropped_limb(normalized.limbs[W - 2]);
        for (int i = 0; i < W - 2; ++i)
            dropped.sticky = dropped.sticky || normalized.limbs[i] != 0;
        return dropped;
    }
}

// The fraction rounded to the nearest extended value.
template <int W>
Extended rounded(const FixedFraction<W>& value, bool negative)
{
    const int zeros = leading_zeros(value);
    if (zeros == 64 * W) return {};
    const FixedFraction<W> normalized = shifted_left(value, zeros);
    const ScaledSignificand nearest
        = round_nearest_even<64>(normalized.limbs[W - 1], -64 - zeros, dropped_below_top_limb(normalized));
    return {negative, nearest.exponent, nearest.significand};
}

constexpr Extended kOne{false, -63, std::uint64_t{1} << 63};

// The rounding of the true value, if every value within kErrorUnits of the
// estimate rounds alike.
template <int W>
std::optional<Extended> certain_rounding(const SignedFraction<W>& estimate)
{
    FixedFraction<W> error;
    error.limbs[0] = kErrorUnits;
    FixedFraction<W> low = estimate.magnitude;
    FixedFraction<W> high = estimate.magnitude;
    // Below zero the sign is open; at 1 or above the value rounds to 1.
    if (subtract_from(low, error)) return std::nullopt;
    const Extended rounded_high = add_to(high, error) ? kOne : rounded(high, estimate.negative);
    if (rounded(low, estimate.negative) != rounded_high) return std::nullopt;
    return rounded_high;
}

template <int W>
std::optional<CosineSine> certain_cosine_sine(const DoubleParts& angle)
{
    const SignedCosineSine<W> estimate = evaluate_signed<W>(angle);
    const std::optional<Extended> cosine = certain_rounding(estimate.cosine);
    if (!cosine) return std::nullopt;
    const std::optional<Extended> sine = certain_rounding(estimate.sine);
    if (!sine) return std::nullopt;
    return CosineSine{*cosine, *sine};
}

// The nearest values at W limbs, whether certain or not.
template <int W>
CosineSine nearest_cosine_sine(const DoubleParts& angle)
{
    const SignedCosineSine<W> estimate = evaluate_signed<W>(angle);
    return {rounded(estimate.cosine.magnitude, estimate.cosine.negative),
            rounded(estimate.sine.magnitude, estimate.sine.negative)};
}

// The precisions Ziv's rounding tries, in limbs, narrowest first.
constexpr std::array kPrecisions{2, 3, 5, constants::kLimbs};

struct Found {
    CosineSine values;
    int limbs = 0;
};

// Ziv's rounding from the Ith precision on; the widest one's nearest values
// when none settles (no angle of the move is known to need that).
template <std::size_t I = 0>
Found find_from(const DoubleParts& angle)
{
    if constexpr (I == kPrecisions.size()) {
        return {nearest_cosine_sine<kPrecisions.back()>(angle), 0};
    } else {
        if (const auto found = certain_cosine_sine<kPrecisions[I]>(angle)) return {*found, kPrecisions[I]};
        return find_from<I + 1>(angle);
    }
}

Found find_cosine_sine(double angle)
{
    if (angle == 0) return {{kOne, {}}, kPrecisions.front()};
    return find_from(split_double(angle));
}

template <int W>
int table_step_at(const DoubleParts& angle)
{
    return table_step(reduce<W>(angle).fraction);
}

// The largest table entry of the estimate and of every precision.
template <std::size_t... I>
int largest_table_step(const DoubleParts& angle, std::index_sequence<I...>)
{
    return std::max({table_step_at<1>(angle), table_step_at<kPrecisions[I]>(angle)...});
}

}  // namespace

CosineSine cosine_sine(double angle)
{
    return find_cosine_sine(angle).values;
}

CosineSineRecord record_cosine_sine(double angle)
{
    const Found found = find_cosine_sine(angle);
    if (angle == 0) return {found.limbs, true, 0};
    const DoubleParts parts = split_double(angle);
    // Settled at two limbs, the nearest values there are the result.
    const bool two_limbs_suffice = found.limbs == 2 || nearest_cosine_sine<2>(parts) == found.values;
    const int largest_step = largest_table_step(parts, std::make_index_sequence<kPrecisions.size()>());
    return {found.limbs, two_limbs_suffice, largest_step};
}

// Every move takes the estimate: all of it is inlined here, whatever else
// (record_cosine_sine's census) calls its steps.
[[gnu::flatten]] CosineSineEstimate estimate_cosine_sine(double angle)
{
    if (angle == 0) return {{false, ~std::uint64_t{0}}, {}};
    const SignedCosineSine<1> estimate = evaluate_signed<1>(split_double(angle));
    return {{estimate.cosine.negative, estimate.cosine.magnitude.limbs[0]},
            {estimate.sine.negative, estimate.sine.magnitude.limbs[0]}};
}

}  // namespace zelva::exact

#include "turtle/internal/cosine_sine.h"

#include "fixed_fraction.h"
#include "trig_constants.h"

#include "turtle/internal/double_parts.h"
#include "turtle/internal/nearest_even.h"

#include <array>
#include <bit>
#include <optional>

// How the values are found, at a precision of W words (unit u = 2^(-64 W)):
//
// 1. Reduction. The angle is m * 2^e with m a 53-bit integer and e in
//    [-59, -27]. y = angle * 2/pi is formed as m times 2/pi truncated to
//    W + 1 words; y = N + f with N the nearest integer and |f| <= 1/2, and
//    the angle is N * pi/2 + f * pi/2. 2/pi's truncation costs below
//    2^(53 + e - 64 (W + 1)) < 2^-38 u, keeping W words of y's fraction
//    below 1 u: |f| is known within 1.01 u.
// 2. Split. r = |f| * pi/2 in [0, pi/4] is i * pi/512 + t, i from |f|'s top
//    8 bits and t = (rest of |f|) * pi/2 in [0, pi/512); t, taken with pi/4
//    truncated and floored, is off by below 1.01 u. With step 1, r is off by
//    below pi/2 * 1.01 u + 1.01 u < 2.6 u.
// 3. Series. sin t = t - t^3/3! + ... and 1 - cos t = t^2/2! - t^4/4! + ...
//    in Horner's form in t^2. Each floor costs 1 u and each truncated 1/n!
//    1 u; t^2 < 2^-14 damps what the inner steps carry, so sin t is found
//    within 1.3 u and 1 - cos t within 1.8 u, counting 0.25 u for the terms
//    left out (series_terms makes the first one left out smaller, and the
//    rest alternate and shrink).
// 4. Sum. sin(a + t) = sin a - sin a (1 - cos t) + cos a sin t and
//    cos(a + t) = cos a - cos a (1 - cos t) - sin a sin t, with sin a and
//    cos a from the table (within 1 u), three floors: within 6.2 u.
// With step 2's 2.6 u (sine and cosine move no faster than their argument)
// each result is within 8.8 u of the true value; kErrorUnits claims 16.
// The count is by hand, step by step as above; the tests hold the one-word
// estimate to it on the offline table, and the largest error seen there
// and on two million random headings is about 4 u.
//
// Rounding is Ziv's: the result rounds to extended precision when the
// value 16 u below it and the value 16 u above it round alike, the true
// value lying between them. Otherwise the next, wider precision is tried.
// Two words settle almost every angle. Near a multiple of pi/2 the sine or
// cosine is tiny and loses its leading bits to the fixed point: the
// smallest among the move's angles is about 2^-60.5 (heading 2610; only
// multiples of 90 come near a multiple of pi/2, and
// tests/turtle/make_trig_cases.py tries them all), which three words still
// give to about 127 bits, 63 more than the result keeps. Of all 2^32
// headings' angles, 12 need three words and none more (counted by
// bench/move_agreement --census); five and eight words are a reserve.

namespace zelva::turtle {

namespace {

namespace constants = trig_constants;

// The bound of every precision's values, the one-word estimate's included.
constexpr std::uint64_t kErrorUnits = kEstimateErrorUnits;

// The two's complement of the value when negate is 1; the value when 0.
template <int W>
void negate_if(FixedFraction<W>& value, std::uint64_t negate)
{
    const std::uint64_t mask = 0 - negate;
    std::uint64_t carry = negate;
    for (int i = 0; i < W; ++i) {
        const std::uint64_t word = (value.words[i] ^ mask) + carry;
        carry = word < carry ? 1 : 0;
        value.words[i] = word;
    }
}

// a when pick_b is 0, b when it is 1.
template <int W>
FixedFraction<W> select(std::uint64_t pick_b, const FixedFraction<W>& a, const FixedFraction<W>& b)
{
    const std::uint64_t mask = 0 - pick_b;
    FixedFraction<W> result;
    for (int i = 0; i < W; ++i) result.words[i] = a.words[i] ^ ((a.words[i] ^ b.words[i]) & mask);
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
    constexpr int kTwoOverPiWords = W + 1;
    static_assert(kTwoOverPiWords <= constants::kReductionWords);
    // m * 2/pi * 2^(64 (W + 1)), least significant word first, with a zero
    // word on top for the window below.
    std::array<std::uint64_t, kTwoOverPiWords + 2> product{};
    std::uint64_t carry = 0;
    for (int i = 0; i < kTwoOverPiWords; ++i) {
        const UInt128 part
            = wide_product(angle.significand, constants::kTwoOverPi[kTwoOverPiWords - 1 - i]) + carry;
        product[i] = static_cast<std::uint64_t>(part);
        carry = static_cast<std::uint64_t>(part >> 64);
    }
    product[kTwoOverPiWords] = carry;
    // y * 2^(64 W) is the product shifted right by 64 + shift bits; its low W
    // words are y's fraction, the next word's low bits N modulo 4.
    const int shift = -angle.exponent;
    std::array<std::uint64_t, W + 1> window{};
    for (int j = 0; j <= W; ++j) window[j] = (product[j + 1] >> shift) | (product[j + 2] << (64 - shift));
    Reduced<W> reduced;
    for (int j = 0; j < W; ++j) reduced.fraction.words[j] = window[j];
    // A fraction of 1/2 or more belongs to the next multiple: f = fraction - 1,
    // |f| its two's complement. Without a branch: half the angles take it.
    const std::uint64_t above_half = reduced.fraction.words[W - 1] >> 63;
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

constexpr int floor_log2(int k) { return std::bit_width(static_cast<unsigned>(k)) - 1; }

// How many terms of a series in t with powers first_power, first_power + 2,
// ... a precision of W words evaluates when t < 2^-zeros: enough that the
// first one left out, t^n / n!, is below a quarter unit, 2^-(64 W + 2). The
// sum of floor(log2 k) that stands for log2 n! errs toward more terms.
constexpr int series_terms(int words, int zeros, int first_power)
{
    int log2_factorial = 0;
    for (int k = 2; k <= first_power; ++k) log2_factorial += floor_log2(k);
    int terms = 0;
    for (int power = first_power; zeros * power + log2_factorial < 64 * words + 3; power += 2) {
        ++terms;
        log2_factorial += floor_log2(power + 1) + floor_log2(power + 2);
    }
    return terms;
}

// t < 2^-7 always: the most terms a precision takes.
constexpr int kStepZeros = 7;
static_assert(2 * series_terms(constants::kWords, kStepZeros, 1) - 1 <= constants::kLargestFactorial);
static_assert(2 * series_terms(constants::kWords, kStepZeros, 2) <= constants::kLargestFactorial);

// The term counts for each count of t's leading zero bits. One word, the
// fast estimate, takes the counts for 2^-7 fixed at compile time; wider
// ones, on the exact path, use fewer terms as t shrinks: near a multiple
// of pi/2 (heading a multiple of 90, every move of a square) t is tiny.
template <int W>
struct SeriesTerms {
    static constexpr auto table(int first_power)
    {
        std::array<std::int8_t, 64 * W + 1> terms{};
        for (int zeros = kStepZeros; zeros <= 64 * W; ++zeros) {
            terms[zeros] = static_cast<std::int8_t>(series_terms(W, zeros, first_power));
        }
        return terms;
    }
    static constexpr auto kSine = table(1);
    static constexpr auto kOneMinusCosine = table(2);
};

template <int W>
int leading_zeros(const FixedFraction<W>& value)
{
    for (int i = W - 1; i >= 0; --i) {
        if (value.words[i] != 0) return 64 * (W - 1 - i) + std::countl_zero(value.words[i]);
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
    for (int n = 2 * terms - 3; n >= 3; n -= 2) h = inverse_factorial<W>(n) - t_squared * h;
    return t - t * (t_squared * h);
}

// 1 - cos t by its series, of the given number of terms.
template <int W>
FixedFraction<W> one_minus_cosine_series(const FixedFraction<W>& t_squared, int terms)
{
    if (terms == 0) return {};
    FixedFraction<W> g = inverse_factorial<W>(2 * terms);
    for (int n = 2 * terms - 2; n >= 2; n -= 2) g = inverse_factorial<W>(n) - t_squared * g;
    return t_squared * g;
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
    constexpr int kStepBits = 8;  // |f| in steps of 1/256: r in steps of pi/512
    static_assert(constants::kTableSteps == 2 << kStepBits);
    constexpr int kRestBits = 64 - kStepBits;
    const auto step = static_cast<int>(fraction.words[W - 1] >> kRestBits);
    // Twice the rest of |f|, below 2^-7: t = 2 rest * pi/4.
    FixedFraction<W> twice_rest = fraction;
    twice_rest.words[W - 1] &= (std::uint64_t{1} << kRestBits) - 1;
    add_to(twice_rest, twice_rest);
    static constexpr auto kPiOverFour = FixedFraction<W>::truncated(constants::kPiOverFour);
    const FixedFraction<W> t = twice_rest * kPiOverFour;
    const FixedFraction<W> t_squared = t * t;
    int sine_terms = series_terms(W, kStepZeros, 1);
    int one_minus_cosine_terms = series_terms(W, kStepZeros, 2);
    if constexpr (W > 1) {
        const int zeros = leading_zeros(t);
        sine_terms = SeriesTerms<W>::kSine[zeros];
        one_minus_cosine_terms = SeriesTerms<W>::kOneMinusCosine[zeros];
    }
    const FixedFraction<W> sine_t = sine_series(t, t_squared, sine_terms);
    const FixedFraction<W> one_minus_cosine_t = one_minus_cosine_series(t_squared, one_minus_cosine_terms);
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

// The cosine and sine of the angle at W words, each within kErrorUnits.
template <int W>
SignedCosineSine<W> evaluate_signed(const DoubleParts& angle)
{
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
    const int words = bits / 64;
    const int rest = bits % 64;
    for (int i = W - 1; i >= words; --i) {
        std::uint64_t word = value.words[i - words] << rest;
        if (rest != 0 && i - words - 1 >= 0) word |= value.words[i - words - 1] >> (64 - rest);
        result.words[i] = word;
    }
    return result;
}

// The bits of a normalized fraction below its top word.
template <int W>
DroppedBits dropped_below_top_word(const FixedFraction<W>& normalized)
{
    if constexpr (W == 1) {
        return {};
    } else {
        DroppedBits dropped = dropped_word(normalized.words[W - 2]);
        for (int i = 0; i < W - 2; ++i) dropped.sticky = dropped.sticky || normalized.words[i] != 0;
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
        = round_nearest_even<64>(normalized.words[W - 1], -64 - zeros, dropped_below_top_word(normalized));
    return {negative, nearest.exponent, nearest.significand};
}

constexpr Extended kOne{false, -63, std::uint64_t{1} << 63};

// The rounding of the true value, if every value within kErrorUnits of the
// estimate rounds alike.
template <int W>
std::optional<Extended> certain_rounding(const SignedFraction<W>& estimate)
{
    FixedFraction<W> error;
    error.words[0] = kErrorUnits;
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

struct Found {
    CosineSine values;
    int words = 0;
};

// Ziv's rounding at widening precisions; the widest one's nearest values
// when none settles (no angle of the move is known to need that).
Found find_cosine_sine(double angle)
{
    if (angle == 0) return {{kOne, {}}, 2};
    const DoubleParts parts = split_double(angle);
    if (const auto found = certain_cosine_sine<2>(parts)) return {*found, 2};
    if (const auto found = certain_cosine_sine<3>(parts)) return {*found, 3};
    if (const auto found = certain_cosine_sine<5>(parts)) return {*found, 5};
    if (const auto found = certain_cosine_sine<constants::kWords>(parts)) return {*found, constants::kWords};
    const auto widest = evaluate_signed<constants::kWords>(parts);
    return {{rounded(widest.cosine.magnitude, widest.cosine.negative),
             rounded(widest.sine.magnitude, widest.sine.negative)},
            0};
}

}  // namespace

CosineSine cosine_sine(double angle) { return find_cosine_sine(angle).values; }

int cosine_sine_words_needed(double angle) { return find_cosine_sine(angle).words; }

CosineSineEstimate estimate_cosine_sine(double angle)
{
    if (angle == 0) return {{false, ~std::uint64_t{0}}, {}};
    const SignedCosineSine<1> estimate = evaluate_signed<1>(split_double(angle));
    return {{estimate.cosine.negative, estimate.cosine.magnitude.words[0]},
            {estimate.sine.negative, estimate.sine.magnitude.words[0]}};
}

}  // namespace zelva::turtle

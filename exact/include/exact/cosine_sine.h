#pragma once
// Cosine and sine of a double, worked out in integer arithmetic alone so
// that every processor gets the same bits: correctly rounded to extended
// precision, and a cheaper estimate with a proven error bound.
//
// The angle must be 0 or have its size in [2^kSmallestAngleLog2,
// 2^kLargestAngleLog2): every angle the move forms, heading * factor for a
// 32-bit heading, is 0 or lies between 0.0174 and 3.75e7 in size
// (heading_angle.cpp checks this against the factor).

#include "exact/extended.h"

#include <cstdint>

namespace zelva::exact {

inline constexpr int kSmallestAngleLog2 = -7;
inline constexpr int kLargestAngleLog2 = 26;

struct CosineSine {
    Extended cosine;
    Extended sine;

    friend bool operator==(const CosineSine&, const CosineSine&) = default;
};

// The cosine and sine rounded to nearest extended values (64-bit
// significands, ties to even; no tie can occur for a nonzero angle).
CosineSine cosine_sine(double angle);

// A fixed-point value in units of 2^-64, with its sign.
struct FixedEstimate {
    bool negative = false;
    std::uint64_t magnitude = 0;
};

struct CosineSineEstimate {
    FixedEstimate cosine;
    FixedEstimate sine;
};

// Each estimate lies within this many units of 2^-64 of the true value, and
// every wider precision within as many of its own units: the bound the
// certainty window of the correct rounding and the fast move's margin rest
// on. cosine_sine_budget.h proves it at compile time, term by term.
inline constexpr std::uint64_t kEstimateErrorUnits = 16;

// The cosine and sine to about 60 bits after the point, for a fraction of
// cosine_sine's cost.
CosineSineEstimate estimate_cosine_sine(double angle);

// What cosine_sine went through for one angle. For measuring, not for
// drawing.
struct CosineSineRecord {
    // The precision that settled the rounding, in 64-bit limbs (2 for almost
    // every angle), or 0 when even the widest left it open and its nearest
    // values were taken.
    int limbs = 0;
    // Whether the nearest values at two limbs, taken without the certainty
    // window, are the result all the same.
    bool two_limbs_suffice = false;
    // The largest table entry the angle reached at any precision, the
    // estimate's included: i of the entry for i * pi/512, 0 to 128, the
    // last one (pi/4).
    int largest_table_step = 0;
};

CosineSineRecord record_cosine_sine(double angle);

}  // namespace zelva::exact

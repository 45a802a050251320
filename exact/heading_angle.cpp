#include "exact/heading_angle.h"

#include "exact/cosine_sine.h"

namespace zelva::exact {

namespace {

// The 80-bit format's exponent bias, and the significand's 63 bits after its
// point: our significands are integers.
constexpr std::int32_t kBiasedExponent = 0x3FF9;
constexpr std::int32_t kExponentBias = 16383;
constexpr std::int32_t kExtendedFractionBits = 63;

constexpr Extended kFactor{false, kBiasedExponent - kExponentBias - kExtendedFractionBits,
                           0x8EFA351294E9C8AF};

// Every nonzero angle, heading * factor with 1 <= |heading| <= 2^31, lies in
// the range the cosine and sine take: factor >= 2^(exponent + 63), and
// 2^31 * factor < 2^(31 + exponent + 64).
static_assert(kFactor.exponent + 63 >= kSmallestAngleLog2);
static_assert(31 + kFactor.exponent + 64 <= kLargestAngleLog2);

}  // namespace

Extended degrees_to_radians_factor()
{
    return kFactor;
}

double heading_angle(std::int32_t heading)
{
    return to_double(multiply(Extended::from_int32(heading), kFactor));
}

}  // namespace zelva::exact

#include "turtle/internal/heading_angle.h"

namespace zelva::turtle {

namespace {

// The 80-bit format's exponent bias, and the significand's 63 bits after its
// point: our significands are integers.
constexpr std::int32_t kBiasedExponent = 0x3FF9;
constexpr std::int32_t kExponentBias = 16383;
constexpr std::int32_t kFractionBits = 63;

constexpr Extended kFactor{false, kBiasedExponent - kExponentBias - kFractionBits, 0x8EFA351294E9C8AF};

}  // namespace

Extended degrees_to_radians_factor() { return kFactor; }

double heading_angle(std::int32_t heading)
{
    return to_double(multiply(Extended::from_int32(heading), kFactor));
}

}  // namespace zelva::turtle

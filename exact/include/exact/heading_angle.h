#pragma once
// The angle of a heading, as the trigonometric move forms it: heading times
// the degrees-to-radians factor rounded to extended precision, then that
// rounded to double.

#include "exact/extended.h"

#include <cstdint>

namespace zelva::exact {

// The factor's ten bytes AF C8 E9 94 12 35 FA 8E F9 3F: sign 0, biased
// exponent 0x3FF9, significand 0x8EFA351294E9C8AF, one unit above the
// extended value nearest pi/180.
Extended degrees_to_radians_factor();

double heading_angle(std::int32_t heading);

}  // namespace zelva::exact

#include "exact/heading_angle.h"

#include "print_extended.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace zelva::exact {
namespace {

// The ten bytes of the 80-bit format, least significant first: eight of
// significand, then the exponent with the sign on top.
Extended decoded_extended(const unsigned char (&bytes)[10])
{
    std::uint64_t significand = 0;
    for (int i = 7; i >= 0; --i)
        significand = significand << 8 | bytes[i];
    const int biased = (bytes[9] & 0x7F) << 8 | bytes[8];
    return {(bytes[9] & 0x80) != 0, biased - 16383 - 63, significand};
}

TEST(DegreesToRadians, FactorHasItsTenBytes)
{
    const unsigned char bytes[10] = {0xAF, 0xC8, 0xE9, 0x94, 0x12, 0x35, 0xFA, 0x8E, 0xF9, 0x3F};
    EXPECT_EQ(degrees_to_radians_factor(), decoded_extended(bytes));
    // 0.0174532925199432957708..., whose nearest double is pi/180's.
    EXPECT_EQ(to_double(degrees_to_radians_factor()), 0.017453292519943295);
}

}  // namespace
}  // namespace zelva::exact

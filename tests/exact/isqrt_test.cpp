#include "exact/wide_int.h"

#include <gtest/gtest.h>

#include <random>

namespace zelva::exact {
namespace {

// Every value from r^2 to r^2 + 2r has the root r: the ends of that span
// around the roots where the method changes (2^26, the root of 2^52) and the
// root of 2^64; and the largest value allowed, 2^127 - 1.
TEST(IntegerSquareRoot, EndsOfEachRootsSpan)
{
    const UInt128 roots[] = {0,
                             1,
                             2,
                             (UInt128{1} << 26) - 1,
                             UInt128{1} << 26,
                             (UInt128{1} << 26) + 1,
                             94906265,  // its square 9007199136250225 lies just below 2^53
                             (UInt128{1} << 32) - 1,
                             UInt128{1} << 32,
                             3037000499,
                             (UInt128{1} << 60) + 12345};
    for (const UInt128 root : roots) {
        const UInt128 square = root * root;
        EXPECT_EQ(isqrt(square), root);
        EXPECT_EQ(isqrt(square + 2 * root), root);
        if (root > 0) {
            EXPECT_EQ(isqrt(square - 1), root - 1);
        }
    }
    // floor(2^63.5) = 13043817825332782212
    const UInt128 largest = 13043817825332782212u;
    EXPECT_EQ(isqrt((UInt128{1} << 127) - 1), largest);
    EXPECT_EQ(isqrt(largest * largest), largest);
    EXPECT_EQ(isqrt(largest * largest - 1), largest - 1);
}

TEST(IntegerSquareRoot, RandomRootsAcrossTheRange)
{
    std::mt19937_64 random(99);
    for (int i = 0; i < 100000; ++i) {
        // Roots of every size up to 2^63.5, with a random offset within the span.
        const int bits = 1 + i % 63;
        const UInt128 root = random() >> (64 - bits);
        const UInt128 offset = root == 0 ? 0 : static_cast<UInt128>(random()) % (2 * root + 1);
        ASSERT_EQ(isqrt(root * root + offset), root);
        if (root > 0) {
            ASSERT_EQ(isqrt(root * root - 1), root - 1);
        }
    }
}

}  // namespace
}  // namespace zelva::exact

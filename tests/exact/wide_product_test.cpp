// The browser build multiplies limbs in 32-bit halves (wide_product.h); it is
// checked here, where the compiler's own 128-bit product is at hand.

#include "exact/wide_product.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace zelva::exact {
namespace {

struct Limbs {
    std::uint64_t high;
    std::uint64_t low;
    bool operator==(const Limbs&) const = default;
};

Limbs split(UInt128 value)
{
    return {static_cast<std::uint64_t>(value >> 64), static_cast<std::uint64_t>(value)};
}

TEST(WideProduct, ByHalvesGivesTheKnownProducts)
{
    constexpr std::uint64_t kMax = ~std::uint64_t{0};
    struct Case {
        std::uint64_t a, b;
        Limbs product;
    };
    const Case cases[] = {
        {0, kMax, {0, 0}},
        {1, kMax, {0, kMax}},
        {kMax, kMax, {0xFFFF'FFFF'FFFF'FFFE, 1}},  // 2^128 - 2^65 + 1
        {std::uint64_t{1} << 32, std::uint64_t{1} << 32, {1, 0}},  // 2^64
        {0xFFFF'FFFF, 0xFFFF'FFFF, {0, 0xFFFF'FFFE'0000'0001}},
        // The middle sum carries into the high limb.
        {0xFFFF'FFFF'0000'0001, 0x0000'0001'FFFF'FFFF, {0x0000'0001'FFFF'FFFD, 0x0000'0002'FFFF'FFFF}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << each.a << " * " << each.b);
        EXPECT_EQ(split(wide_product_by_halves(each.a, each.b)), each.product);
        EXPECT_EQ(split(wide_product_by_halves(each.b, each.a)), each.product);
    }
}

TEST(WideProduct, ByHalvesAgreesWithTheCompilersProduct)
{
    std::mt19937_64 random(20261215);
    for (int i = 0; i < 200000; ++i) {
        // Limbs of every size, not only full ones.
        const std::uint64_t a = random() >> (random() % 64);
        const std::uint64_t b = random() >> (random() % 64);
        ASSERT_EQ(split(wide_product_by_halves(a, b)), split(static_cast<UInt128>(a) * b)) << a << " * " << b;
    }
}

}  // namespace
}  // namespace zelva::exact

#pragma once
// One flag per picture pixel, for comparing what was drawn with what a
// reference says should be.

#include "picture/picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <vector>

namespace zelva::picture::testing {

class PixelMask {
public:
    PixelMask() : flags_(static_cast<std::size_t>(Picture::kWidth) * Picture::kHeight) {}

    // Points outside the picture are dropped, as drawing drops them.
    void mark(std::int64_t x, std::int64_t y)
    {
        if (x >= 0 && x < Picture::kWidth && y >= 0 && y < Picture::kHeight) {
            flags_[index(static_cast<int>(x), static_cast<int>(y))] = true;
        }
    }

    bool has(int x, int y) const { return flags_[index(x, y)]; }

    int count() const
    {
        int total = 0;
        for (const bool flag : flags_) {
            total += flag ? 1 : 0;
        }
        return total;
    }

private:
    static std::size_t index(int x, int y) { return static_cast<std::size_t>(y) * Picture::kWidth + x; }

    std::vector<bool> flags_;
};

inline PixelMask pixels_of_color(const Picture& picture, Color color)
{
    PixelMask mask;
    for (int y = 0; y < Picture::kHeight; ++y) {
        for (int x = 0; x < Picture::kWidth; ++x) {
            if (picture.pixel(x, y) == color) {
                mask.mark(x, y);
            }
        }
    }
    return mask;
}

// Fails listing the first differing pixels, so a fault shows where it is.
inline ::testing::AssertionResult same_pixels(const PixelMask& actual, const PixelMask& expected)
{
    std::ostringstream differences;
    int count = 0;
    for (int y = 0; y < Picture::kHeight; ++y) {
        for (int x = 0; x < Picture::kWidth; ++x) {
            if (actual.has(x, y) == expected.has(x, y)) {
                continue;
            }
            if (++count <= 8) {
                differences << " (" << x << "," << y << ")"
                            << (actual.has(x, y) ? " set, not expected;" : " expected, not set;");
            }
        }
    }
    if (count == 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << count << " pixels differ:" << differences.str();
}

}  // namespace zelva::picture::testing

#pragma once
// One flag per picture pixel, for comparing what was drawn with what a
// reference says should be.

#include "picture/picture.h"
#include "support/raster_reference.h"

#include <gtest/gtest.h>

#include <sstream>

namespace zelva::picture::test_support {

// The reference's grid mask, sized to the picture.
class PixelMask : public zelva::test_support::GridMask {
public:
    PixelMask() : GridMask(Picture::kWidth, Picture::kHeight) {}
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

}  // namespace zelva::picture::test_support

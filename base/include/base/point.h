#pragma once
// A picture point: integer pixels, x to the right and y downwards, (0, 0)
// the top left pixel. Points outside the picture are valid.

#include <cstdint>

namespace zelva {

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

}  // namespace zelva

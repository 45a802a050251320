#pragma once
// A writable view of a picture's pixel words for the rasterizers: rows from
// the top, `width` words each, no padding.

#include <algorithm>
#include <cstdint>

namespace zelva::picture {

struct PixelGrid {
    std::uint32_t* words;
    int width;
    int height;

    std::uint32_t* at(std::int64_t x, std::int64_t y) const { return words + y * width + x; }

    // Sets columns first..last of row y. Caller has clipped all three.
    void fill_span(std::int64_t y, std::int64_t first, std::int64_t last, std::uint32_t word) const
    {
        std::fill(at(first, y), at(last, y) + 1, word);
    }
};

}  // namespace zelva::picture

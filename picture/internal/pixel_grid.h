#pragma once
// A writable view of a picture's pixel values for the rasterizers: rows from
// the top, `width` values each, no padding.
//
// The view may be narrowed to a window of rows: a rasterizer then sets
// exactly the pixels it would set on the whole grid that lie in those rows,
// and touches no value outside them. Threads that each own a window of rows
// can so draw the same lines into one grid at once.

#include <algorithm>
#include <cstdint>

namespace zelva::picture {

struct PixelGrid {
    std::uint32_t* pixels;
    int width;
    int height;
    // The row window, first_row..last_row; 0..height - 1 for the whole grid.
    int first_row;
    int last_row;

    static PixelGrid whole(std::uint32_t* pixels, int width, int height)
    {
        return {pixels, width, height, 0, height - 1};
    }

    // The same grid narrowed to rows first..last (clamped to this window).
    PixelGrid rows(int first, int last) const
    {
        return {pixels, width, height, std::max(first, first_row), std::min(last, last_row)};
    }

    std::uint32_t* at(std::int64_t x, std::int64_t y) const { return pixels + y * width + x; }

    // Sets columns first..last of row y. Caller has clipped all three, y to
    // the row window.
    void fill_span(std::int64_t y, std::int64_t first, std::int64_t last, std::uint32_t value) const
    {
        std::fill(at(first, y), at(last, y) + 1, value);
    }
};

}  // namespace zelva::picture

#pragma once
// Slow, plainly written line rules to hold the rasterizers against, for any
// int32 end points and widths. Each marks the pixels of the unclipped line
// that fall inside a grid of the given size.

#include <cstdint>
#include <vector>

namespace zelva::fuzz {

struct GridPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// One flag per grid pixel, row by row from the top.
struct GridMask {
    int width = 0;
    int height = 0;
    std::vector<bool> flags;

    GridMask(int grid_width, int grid_height)
        : width(grid_width), height(grid_height), flags(static_cast<std::size_t>(grid_width) * grid_height)
    {
    }

    // Points outside the grid are dropped.
    void mark(std::int64_t x, std::int64_t y)
    {
        if (x >= 0 && x < width && y >= 0 && y < height) flags[static_cast<std::size_t>(y) * width + x] = true;
    }
};

// The one-pixel line: step i of n = max(|dx|, |dy|) goes i along the longer
// axis (x when they tie) and i * shorter / n along the other, rounded to the
// nearest pixel with halves away from the start; steps 0 to n - 1.
void mark_thin_line(GridMask& mask, GridPoint from, GridPoint to);

// The wide stroke: every pixel whose centre (odd widths) or bottom right
// corner (even widths) lies within width / 2 of the segment, edge included.
void mark_wide_line(GridMask& mask, GridPoint from, GridPoint to, std::int32_t width);

}  // namespace zelva::fuzz

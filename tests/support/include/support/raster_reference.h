#pragma once
// Slow, plainly written line rules to hold the fast rasterizers against, for
// any int32 end points and widths on a grid of any size. Each marks the
// pixels of the unclipped line that fall inside the grid. The tests use it on
// the 700 x 700 picture, the fuzz targets on grids of every size as well, so
// it needs nothing but the standard library.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zelva::test_support {

struct GridPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// One flag per grid pixel, row by row from the top.
class GridMask {
public:
    GridMask(int width, int height)
        : width_(width),
          height_(height),
          flags_(static_cast<std::size_t>(width) * height)
    {}

    int width() const { return width_; }
    int height() const { return height_; }

    // Points outside the grid are dropped, as drawing drops them.
    void mark(std::int64_t x, std::int64_t y)
    {
        if (x >= 0 && x < width_ && y >= 0 && y < height_) flags_[index(x, y)] = true;
    }

    bool has(int x, int y) const { return flags_[index(x, y)]; }

    int count() const
    {
        int total = 0;
        for (const bool flag : flags_)
            total += flag ? 1 : 0;
        return total;
    }

private:
    std::size_t index(std::int64_t x, std::int64_t y) const
    {
        return static_cast<std::size_t>(y * width_ + x);
    }

    int width_;
    int height_;
    std::vector<bool> flags_;
};

// The one-pixel line: step i of n = max(|dx|, |dy|) goes i along the longer
// axis (x when they tie) and i * shorter / n along the other, rounded to the
// nearest pixel with halves away from the start; steps 0 to n - 1, so the end
// pixel is left out.
void mark_thin_line(GridMask& mask, GridPoint from, GridPoint to);

// The wide stroke of a width w >= 2: every pixel whose test point lies within
// w / 2 of the segment, edge included. The test point is the pixel's centre
// for odd widths and its bottom right corner (x + 1/2, y + 1/2) for even ones.
void mark_wide_line(GridMask& mask, GridPoint from, GridPoint to, std::int32_t width);

}  // namespace zelva::test_support

#pragma once
// The part of the picture that changed since it was last shown, found by
// comparing its pixels with a copy of those shown: the page converts and
// uploads only that rectangle, which during a long run is often a small
// part of the picture. Comparing costs less than converting the whole
// picture, and it finds every change, whatever made it (a line, Clear).

#include "picture/changed_area.h"

#include <cstdint>
#include <span>
#include <vector>

namespace zelva::web {

using picture::PixelArea;

class PictureChanges {
public:
    PictureChanges(int width, int height) : width_(width), height_(height) {}

    // The smallest rectangle that holds every pixel of `pixels` (row by row,
    // `width` a row) that differs from those shown, all of them the first
    // time; from then on the shown pixels are `pixels`.
    PixelArea take(std::span<const std::uint32_t> pixels);

private:
    int width_;
    int height_;
    std::vector<std::uint32_t> shown_;
};

}  // namespace zelva::web

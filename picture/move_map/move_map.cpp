/*
 * Keeps the grid as one flat row-major vector and draws into it with the same line rasterizer the
 * picture uses, passing the move number where the picture passes a pixel value.
 */
#include "picture/move_map.h"

#include "picture/internal/pen_raster.h"

#include <algorithm>
#include <cassert>

namespace zelva::picture {

MoveMap::MoveMap() : moves_(static_cast<std::size_t>(kWidth) * kHeight, kNoMove)
{}

void MoveMap::clear()
{
    // The page's compiler (emscripten's libc++) has no std::ranges algorithms.
    std::fill(moves_.begin(), moves_.end(), kNoMove);
}

void MoveMap::draw(const PenLine& line, std::uint32_t move)
{
    if (line.pen.style != PenStyle::solid) return;
    draw_pen_line(PixelGrid::whole(moves_.data(), kWidth, kHeight), line.from, line.to, line.pen.width, move);
}

std::uint32_t MoveMap::move_at(int x, int y) const
{
    assert(x >= 0 && x < kWidth && y >= 0 && y < kHeight);
    // Pixel (5, 2) is at index 2 * 700 + 5 = 1405.
    return moves_[static_cast<std::size_t>(y) * kWidth + x];
}

}  // namespace zelva::picture

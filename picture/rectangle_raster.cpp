/*
 * Paints a rectangle's inside and outline from one shared inclusive border box, so the two layers
 * agree on where the edges lie. The inside is that box shrunk by one on each side; the outline is
 * four one-pixel strips or four wide lines. Boxes may lie partly or wholly outside the grid, as
 * fill_box clips them before it writes.
 */
#include "rectangle_raster.h"

#include "picture/internal/wide_line.h"

#include <algorithm>

namespace zelva::picture {
namespace {

// Inclusive pixel bounds; int64 so that a side one past int32 stays exact.
struct Box {
    std::int64_t left;
    std::int64_t top;
    std::int64_t right;
    std::int64_t bottom;

    bool empty() const { return left > right || top > bottom; }
};

// The border's pixel bounds: the exclusive right and bottom pulled in by one.
Box border_box(Point corner, Point opposite)
{
    // Corners (5, 2) and (1, 8) give columns 1 to 4 and rows 2 to 7. Equal x values put right one
    // below left, which makes the box empty.
    return {std::min(corner.x, opposite.x), std::min(corner.y, opposite.y),
            std::int64_t{std::max(corner.x, opposite.x)} - 1,
            std::int64_t{std::max(corner.y, opposite.y)} - 1};
}

void fill_box(const PixelGrid& grid, Box box, std::uint32_t value)
{
    // Rows are clipped to the grid's row window, not to its full height.
    const Box clipped{std::max<std::int64_t>(box.left, 0), std::max<std::int64_t>(box.top, grid.first_row),
                      std::min<std::int64_t>(box.right, grid.width - 1),
                      std::min<std::int64_t>(box.bottom, grid.last_row)};
    if (clipped.empty()) {
        return;
    }
    for (std::int64_t y = clipped.top; y <= clipped.bottom; ++y) {
        grid.fill_span(y, clipped.left, clipped.right, value);
    }
}

}  // namespace

void fill_rectangle_inside(const PixelGrid& grid, Point corner, Point opposite, std::uint32_t value)
{
    const Box border = border_box(corner, opposite);
    // A border two columns wide, say 1 to 2, leaves 2 to 1 here: an empty box, so nothing is
    // filled.
    fill_box(grid, {border.left + 1, border.top + 1, border.right - 1, border.bottom - 1}, value);
}

void draw_rectangle_outline(const PixelGrid& grid, Point corner, Point opposite, std::int32_t width,
                            std::uint32_t value)
{
    const Box border = border_box(corner, opposite);
    if (border.empty()) {
        return;
    }
    if (draws_one_pixel_wide(width)) {
        // The strips overlap at the corner pixels, which does no harm as they write the same
        // value.
        fill_box(grid, {border.left, border.top, border.right, border.top}, value);
        fill_box(grid, {border.left, border.bottom, border.right, border.bottom}, value);
        fill_box(grid, {border.left, border.top, border.left, border.bottom}, value);
        fill_box(grid, {border.right, border.top, border.right, border.bottom}, value);
        return;
    }
    // Not empty, so right >= left and bottom >= top: every corner fits in int32.
    const auto left = static_cast<std::int32_t>(border.left);
    const auto top = static_cast<std::int32_t>(border.top);
    const auto right = static_cast<std::int32_t>(border.right);
    const auto bottom = static_cast<std::int32_t>(border.bottom);
    // Listed in order round the border, so each side joins neighbours and the % 4 leads the last
    // corner back to the first.
    const Point corners[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    for (int side = 0; side < 4; ++side) {
        draw_wide_line(grid, corners[side], corners[(side + 1) % 4], width, value);
    }
}

}  // namespace zelva::picture

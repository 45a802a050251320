/*
 * Keeps the picture's pixels, pen and position, and turns drawing calls into rasterizer calls on a
 * view of the pixel buffer. Colours are converted on the way in and out, as the buffer orders
 * their bytes differently. line_to and rectangle use the picture's own pen and then ask for a
 * repaint; draw_lines_in_rows takes the pen from each line, leaves the picture's pen and position
 * alone, and asks for none.
 */
#include "picture/picture.h"

#include "picture/internal/pen_raster.h"
#include "picture/internal/pixel_grid.h"
#include "rectangle_raster.h"

#include <algorithm>
#include <cassert>

namespace zelva::picture {
namespace {

// The blanking rectangle: its one-pixel border lies just outside the picture.
constexpr Point kBlankCorner{-1, -1};
// The far corner is exclusive, hence the + 1: from -1 to 701 the border falls on columns -1 and
// 700, and the inside is 0 to 699.
constexpr Point kBlankOpposite{Picture::kWidth + 1, Picture::kHeight + 1};

// Color 0x00BBGGRR to pixel value 0xFFRRGGBB.
constexpr std::uint32_t value_from_color(Color color)
{
    return 0xFF000000u | (color & 0xFFu) << 16 | (color & 0xFF00u) | (color >> 16 & 0xFFu);
}

// Pixel value 0x??RRGGBB to Color 0x00BBGGRR.
constexpr Color color_from_value(std::uint32_t value)
{
    return (value >> 16 & 0xFFu) | (value & 0xFF00u) | (value & 0xFFu) << 16;
}

static_assert(value_from_color(0x00123456) == 0xFF563412);
static_assert(color_from_value(0xFF563412) == 0x00123456);

constexpr std::uint32_t kFillValue = value_from_color(kWhite);

PixelGrid grid_of(std::vector<std::uint32_t>& pixels)
{
    return PixelGrid::whole(pixels.data(), Picture::kWidth, Picture::kHeight);
}

}  // namespace

Picture::Picture()
    : pixels_(static_cast<std::size_t>(kWidth) * kHeight, kFillValue),
      pen_value_(value_from_color(pen_.color))
{}

void Picture::set_style(PenStyle style)
{
    pen_.style = style;
}

void Picture::set_width(std::int32_t width)
{
    // Negative: ignored, the width stays.
    if (width < 0) {
        return;
    }
    pen_.width = width;
}

void Picture::set_color(Color color)
{
    pen_.color = color;
    // Converted once here so that drawing need not do it for each line; it must change together
    // with pen_.color.
    pen_value_ = value_from_color(color);
}

void Picture::move_to(std::int32_t x, std::int32_t y)
{
    position_ = {x, y};
}

void Picture::line_to(std::int32_t x, std::int32_t y)
{
    const Point from = position_;
    const Point to{x, y};
    // The position moves whatever the pen style, so a line with a clear pen still sets where the
    // next one starts.
    position_ = to;
    if (pen_.style == PenStyle::solid) {
        draw_pen_line(grid_of(pixels_), from, to, pen_.width, pen_value_);
    }
    request_repaint();
}

void Picture::draw_lines_in_rows(std::span<const PenLine> lines, int first_row, int last_row)
{
    // Reads only the buffer's address, which never changes: safe beside
    // other threads doing the same for other rows.
    const PixelGrid rows = grid_of(pixels_).rows(first_row, last_row);
    for (const PenLine& line : lines) {
        // Lines that cannot touch this window are dropped before any rasterizing.
        if (line.pen.style != PenStyle::solid || !may_reach_rows(line, rows.first_row, rows.last_row)) {
            continue;
        }
        draw_pen_line(rows, line.from, line.to, line.pen.width, value_from_color(line.pen.color));
    }
}

void Picture::rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    const Point corner{x1, y1};
    const Point opposite{x2, y2};
    // The outline comes second, so a wide pen's stroke lies over the inside.
    fill_rectangle_inside(grid_of(pixels_), corner, opposite, kFillValue);
    if (pen_.style == PenStyle::solid) {
        draw_rectangle_outline(grid_of(pixels_), corner, opposite, pen_.width, pen_value_);
    }
    request_repaint();
}

// Leaves the pen solid with width 0 but keeps its colour, unlike clear, which also resets it to
// black. The inside is filled with kFillValue whatever the pen colour, and the thin border misses
// the picture.
void Picture::blank_at_start()
{
    set_style(PenStyle::solid);
    set_width(0);
    rectangle(kBlankCorner.x, kBlankCorner.y, kBlankOpposite.x, kBlankOpposite.y);
}

void Picture::clear()
{
    set_style(PenStyle::solid);
    // Must come before the rectangle: a wide pen's outline would reach from the border into the
    // picture.
    set_width(0);
    set_color(kBlack);
    rectangle(kBlankCorner.x, kBlankCorner.y, kBlankOpposite.x, kBlankOpposite.y);
}

Color Picture::pixel(int x, int y) const
{
    assert(x >= 0 && x < kWidth && y >= 0 && y < kHeight);
    return color_from_value(pixels_[static_cast<std::size_t>(y) * kWidth + x]);
}

void Picture::request_repaint() const
{
    // With no callback set, the request is dropped.
    if (repaint_request_) {
        repaint_request_();
    }
}

}  // namespace zelva::picture

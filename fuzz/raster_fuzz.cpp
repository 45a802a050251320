// Lines of any width between any int32 end points: the pixels set inside the
// picture (or a small grid, where the clipping is as hard and the check much
// cheaper) must be exactly those of the unclipped line, by the slow
// reference. The work per line is bounded by the grid, so a slow input shows
// as a libFuzzer timeout.
//
// Input, through FuzzedDataProvider:
//   flags byte: bit 0 draws on the 700 x 700 Picture (else on a small grid);
//               bits 1-4 take the coordinates x0, y0, x1, y1 as raw int32s
//               (else within a few grid sizes of the grid); bit 5 takes the
//               width as a raw int32 (else -2 to 40)
//   then the grid's width and height (grid only), the coordinates, the width,
//   and (grid only) how many rows to cut off the top and the bottom of the
//   grid's row window: the pixels in the window must be the whole line's,
//   those outside it untouched. Inputs that end sooner cut nothing.

#include "check.h"
#include "picture/internal/pixel_grid.h"
#include "picture/internal/thin_line.h"
#include "picture/internal/wide_line.h"
#include "picture/picture.h"
#include "support/raster_reference.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

using namespace zelva;
using test_support::GridMask;
using test_support::GridPoint;

struct Line {
    GridPoint from;
    GridPoint to;
    std::int32_t width = 0;
};

std::int32_t coordinate(FuzzedDataProvider& input, bool raw, int extent)
{
    if (raw) return input.ConsumeIntegral<std::int32_t>();
    return input.ConsumeIntegralInRange<std::int32_t>(-4 * extent, 5 * extent);
}

Line line_from(FuzzedDataProvider& input, unsigned flags, int grid_width, int grid_height)
{
    Line line;
    line.from.x = coordinate(input, flags & 2, grid_width);
    line.from.y = coordinate(input, flags & 4, grid_height);
    line.to.x = coordinate(input, flags & 8, grid_width);
    line.to.y = coordinate(input, flags & 16, grid_height);
    line.width = flags & 32 ? input.ConsumeIntegral<std::int32_t>() : input.ConsumeIntegralInRange(-2, 40);
    return line;
}

// Widths 0 and 1 draw the one-pixel line, wider pens the stroke.
GridMask reference(const Line& line, int grid_width, int grid_height)
{
    GridMask mask(grid_width, grid_height);
    if (line.width <= 1) {
        test_support::mark_thin_line(mask, line.from, line.to);
    } else {
        test_support::mark_wide_line(mask, line.from, line.to, line.width);
    }
    return mask;
}

void report_mismatch(const Line& line, int x, int y, bool expected)
{
    std::fprintf(stderr,
                 "line (%" PRId32 ", %" PRId32 ") to (%" PRId32 ", %" PRId32 ") width %" PRId32
                 ": pixel (%d, %d) should%s be set\n",
                 line.from.x, line.from.y, line.to.x, line.to.y, line.width, x, y, expected ? "" : " not");
}

template <typename IsSet>
void check_pixels(const Line& line, const GridMask& expected, IsSet is_set)
{
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const bool wanted = expected.has(x, y);
            if (is_set(x, y) != wanted) {
                report_mismatch(line, x, y, wanted);
                ZELVA_CHECK(is_set(x, y) == wanted);
            }
        }
    }
}

void check_on_grid(FuzzedDataProvider& input, unsigned flags)
{
    const int width = input.ConsumeIntegralInRange(1, 48);
    const int height = input.ConsumeIntegralInRange(1, 48);
    const Line line = line_from(input, flags, width, height);
    constexpr std::uint32_t kBackground = 0x11111111;
    constexpr std::uint32_t kInk = 0xA5C3E781;
    // Exactly the grid's size, so a write beside it is a heap overflow.
    std::vector<std::uint32_t> words(static_cast<std::size_t>(width) * height, kBackground);
    const int cut_top = input.ConsumeIntegralInRange(0, height - 1);
    const int cut_bottom = input.ConsumeIntegralInRange(0, height - 1 - cut_top);
    const picture::PixelGrid grid
        = picture::PixelGrid::whole(words.data(), width, height).rows(cut_top, height - 1 - cut_bottom);
    const zelva::Point from{line.from.x, line.from.y};
    const zelva::Point to{line.to.x, line.to.y};
    if (line.width <= 1) {
        picture::draw_thin_line(grid, from, to, kInk);
    } else {
        picture::draw_wide_line(grid, from, to, line.width, kInk);
    }
    // The whole line's pixels, kept only in the window's rows.
    const GridMask whole = reference(line, width, height);
    GridMask expected(width, height);
    for (int y = grid.first_row; y <= grid.last_row; ++y) {
        for (int x = 0; x < width; ++x) {
            if (whole.has(x, y)) expected.mark(x, y);
        }
    }
    check_pixels(line, expected, [&](int x, int y) {
        const std::uint32_t word = words[static_cast<std::size_t>(y) * width + x];
        ZELVA_CHECK(word == kBackground || word == kInk);
        return word == kInk;
    });
}

void check_on_picture(FuzzedDataProvider& input, unsigned flags)
{
    Line line = line_from(input, flags, picture::Picture::kWidth, picture::Picture::kHeight);
    // One picture for the whole process, cleared (pen solid, black, width 0)
    // for each line: making a new one each time costs more than the line.
    static picture::Picture picture;
    picture.clear();
    picture.set_width(line.width);
    // A negative width leaves the pen as it was.
    line.width = picture.pen().width;
    picture.move_to(line.from.x, line.from.y);
    picture.line_to(line.to.x, line.to.y);
    ZELVA_CHECK(picture.pen_position() == (zelva::Point{line.to.x, line.to.y}));
    check_pixels(line, reference(line, picture::Picture::kWidth, picture::Picture::kHeight),
                 [&](int x, int y) {
                     const Color color = picture.pixel(x, y);
                     ZELVA_CHECK(color == kWhite || color == kBlack);
                     return color == kBlack;
                 });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const unsigned flags = input.ConsumeIntegral<std::uint8_t>();
    if (flags & 1) {
        check_on_picture(input, flags);
    } else {
        check_on_grid(input, flags);
    }
    return 0;
}

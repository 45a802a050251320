/*
 * Checks three building blocks of animated output on small hand-made inputs: the box around the
 * pixels that differ between two pictures, the mapping of colours to palette indices, and the
 * turtle drawn over a picture. The colour tests cover a fixed reduction and a table that hands out
 * indices as colours arrive. The turtle tests draw through turtle_on_paper, each time on fresh
 * grey paper, then read single pixels with at or compare whole pictures.
 */
#include "picture/changed_area.h"
#include "picture/gif_colours.h"
#include "picture/turtle_shape.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace zelva::picture {
namespace {

TEST(ChangedArea, IsTheBoxOfTheChangedPixels)
{
    constexpr int kSide = 5;
    const std::vector<std::uint8_t> before(kSide * kSide, 0);
    std::vector<std::uint8_t> after = before;
    EXPECT_TRUE((changed_area<std::uint8_t>(before, after, kSide, kSide).empty()));
    // Changes pile up in after, so each box must also hold the earlier ones. A box is x, y, width,
    // height: (3, 1) and (0, 4) span columns 0 to 3 and rows 1 to 4, hence {0, 1, 4, 4}.
    after[1 * kSide + 3] = 1;
    EXPECT_EQ((changed_area<std::uint8_t>(before, after, kSide, kSide)), (PixelArea{3, 1, 1, 1}));
    after[4 * kSide + 0] = 1;
    EXPECT_EQ((changed_area<std::uint8_t>(before, after, kSide, kSide)), (PixelArea{0, 1, 4, 4}));
    after[0 * kSide + 4] = 1;
    EXPECT_EQ((changed_area<std::uint8_t>(before, after, kSide, kSide)), (PixelArea{0, 0, 5, 5}));
}

TEST(GifColours, ReducedRuleTakesTheNearestOfSixLevels)
{
    // The index weighs the three levels, 0 to 5 each, by 36, 6 and 1 from the high byte down:
    // 0x1A1A1A is level 1 three times, so 43.
    struct Reduction {
        std::uint32_t value;
        std::uint8_t index;
        std::uint32_t colour;
    };
    for (const Reduction& reduction : {
             Reduction{0xFF000000u, 0, 0x000000},
             Reduction{0xFFFFFFFFu, 215, 0xFFFFFF},
             // 25 is nearer 0 than 51, 26 nearer 51; 229 nearer 204, 230 nearer 255.
             Reduction{0xFF191919u, 0, 0x000000},
             Reduction{0xFF1A1A1Au, 43, 0x333333},
             Reduction{0xFFE50000u, 144, 0xCC0000},
             Reduction{0xFFE60000u, 180, 0xFF0000},
             // 128 is nearer 153 than 102.
             Reduction{0xFF0080FFu, 0 * 36 + 3 * 6 + 5, 0x0099FF},
         }) {
        EXPECT_EQ(reduced_index(reduction.value), reduction.index) << std::hex << reduction.value;
        EXPECT_EQ(reduced_colour(reduction.index), reduction.colour) << std::hex << reduction.value;
    }
}

TEST(GifColours, ExactTableKeepsTheOrderOfFirstAppearanceUpTo255)
{
    ExactColours colours;
    // The largest product, 254 * 0x010203, still fits in 24 bits, so the 255 colours all differ.
    for (std::uint32_t value = 0; value < 255; ++value)
        EXPECT_EQ(colours.index_of(0xFF000000u | value * 0x010203u), value);
    // Known colours keep their entries; the top byte is not the colour's.
    EXPECT_EQ(colours.index_of(0x00000000u), 0);
    EXPECT_EQ(colours.index_of(0xFF000000u | 7 * 0x010203u), 7);
    // With 255 entries the table is full: a new colour gets no index and is not added.
    EXPECT_EQ(colours.index_of(0xFFABCDEFu), std::nullopt);
    EXPECT_EQ(colours.colours().size(), 255u);
    EXPECT_EQ(colours.colours()[2], 2 * 0x010203u);
}

constexpr int kSide = 41;
constexpr int kMiddle = 20;
constexpr std::uint32_t kPaper = 0xFF808080u;

std::vector<std::uint32_t> turtle_on_paper(std::int32_t heading, PenStyle style = PenStyle::solid,
                                           std::int64_t x = kMiddle, std::int64_t y = kMiddle)
{
    std::vector<std::uint32_t> pixels(kSide * kSide, kPaper);
    // Red as 0x00BBGGRR.
    draw_turtle(pixels, kSide, kSide, {x, y, heading, style, 0x000000FFu});
    return pixels;
}

std::uint32_t at(const std::vector<std::uint32_t>& pixels, int x, int y)
{
    return pixels[static_cast<std::size_t>(y) * kSide + x];
}

TEST(TurtleShape, HeadPointsAlongTheHeadingFilledWithThePen)
{
    const std::vector<std::uint32_t> right = turtle_on_paper(0);
    EXPECT_EQ(at(right, kMiddle, kMiddle), 0xFFFF0000u);  // the shell, red
    EXPECT_EQ(at(right, kMiddle + 12, kMiddle), 0xFFFF0000u);  // the head
    EXPECT_EQ(at(right, kMiddle - 12, kMiddle), kPaper);  // no tail
    EXPECT_EQ(at(right, kMiddle + 10, kMiddle), 0xFF1D1D1Du);  // the shell's outline before the head
    EXPECT_EQ(at(turtle_on_paper(0, PenStyle::clear), kMiddle, kMiddle), 0xFFFFFFFFu);
    // Nothing reaches 19 pixels from the middle.
    for (int i = 0; i < kSide; ++i) {
        for (const std::uint32_t edge :
             {at(right, i, 0), at(right, i, kSide - 1), at(right, 0, i), at(right, kSide - 1, i)})
            EXPECT_EQ(edge, kPaper);
    }
}

TEST(TurtleShape, QuarterTurnsTurnThePixelsExactly)
{
    const std::vector<std::uint32_t> right = turtle_on_paper(0);
    // Clockwise on the screen: heading 90 looks down, and any heading is
    // taken modulo 360.
    for (const std::int32_t heading : {90, 450, -270}) {
        const std::vector<std::uint32_t> down = turtle_on_paper(heading);
        for (int y = 0; y < kSide; ++y) {
            // Pixel (x, y) lands on (40 - y, x): the head at (32, 20) moves to (20, 32), below the
            // middle.
            for (int x = 0; x < kSide; ++x)
                EXPECT_EQ(at(down, kSide - 1 - y, x), at(right, x, y)) << heading << " at " << x << ", " << y;
        }
    }
    // The lowest heading leaves -128 modulo 360, so it must draw as 232.
    EXPECT_EQ(turtle_on_paper(std::numeric_limits<std::int32_t>::min()),
              turtle_on_paper(std::numeric_limits<std::int32_t>::min() % 360 + 360));
}

TEST(TurtleShape, FarOffThePictureDrawsNothing)
{
    const std::vector<std::uint32_t> paper(kSide * kSide, kPaper);
    EXPECT_EQ(turtle_on_paper(0, PenStyle::solid, -19, kMiddle), paper);
    // Cut to 32 bits, both coordinates would become 0 and put the turtle on the picture's corner.
    EXPECT_EQ(turtle_on_paper(0, PenStyle::solid, std::int64_t{1} << 40, std::int64_t{-1} << 40), paper);
    // The head, 12 pixels ahead of the middle, still shows at column 2.
    EXPECT_NE(turtle_on_paper(0, PenStyle::solid, -10, kMiddle), paper);
}

}  // namespace
}  // namespace zelva::picture

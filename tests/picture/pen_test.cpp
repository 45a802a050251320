/*
 * Checks a new picture's state, what the pen setters accept, how a colour reaches the pixels and
 * when a repaint is requested. Pictures are built afresh for each case and read back through
 * pen(), pixel() and pixels(). A line starts where move_to or the previous line_to left the pen,
 * so the order of calls matters.
 */
#include "picture/picture.h"
#include "pixel_mask.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace zelva::picture {
namespace {

TEST(Pen, NewPictureIsWhiteWithASolidBlackPenOfWidthOneAtTheOrigin)
{
    const Picture picture;
    EXPECT_EQ(test_support::pixels_of_color(picture, kWhite).count(), Picture::kWidth * Picture::kHeight);
    EXPECT_EQ(picture.pixels().size(), static_cast<std::size_t>(Picture::kWidth * Picture::kHeight));
    EXPECT_EQ(picture.pixels()[0], 0xFFFFFFFFu);
    EXPECT_EQ(picture.pen().style, PenStyle::solid);
    EXPECT_EQ(picture.pen().width, 1);
    EXPECT_EQ(picture.pen().color, kBlack);
    EXPECT_EQ(picture.pen_position(), (Point{0, 0}));
}

TEST(Pen, NegativeWidthIsIgnored)
{
    // The minimum is included because negating it overflows, so a check built on the absolute
    // value could miss it.
    for (const std::int32_t negative : {-1, -5, std::numeric_limits<std::int32_t>::min()}) {
        SCOPED_TRACE(negative);
        Picture picture;
        picture.set_width(7);
        picture.set_width(negative);
        EXPECT_EQ(picture.pen().width, 7);
        // Zero is accepted, so the cut lies between -1 and 0.
        picture.set_width(0);
        EXPECT_EQ(picture.pen().width, 0);
    }
}

TEST(Pen, ColourIsDrawnExactlyAndStoredAsScreenWord)
{
    struct Case {
        Color color;
        std::uint32_t word;  // 0xFFRRGGBB
    };
    const Case cases[] = {
        {0x000000FF, 0xFFFF0000},  // red 255, green 0, blue 0
        {0x0000FF00, 0xFF00FF00}, {0x00FF0000, 0xFF0000FF}, {0x00123456, 0xFF563412}, {kBlack, 0xFF000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.color);
        Picture picture;
        picture.set_color(c.color);
        picture.move_to(3, 4);
        // The end pixel is left out, so this one-step line sets (3, 4) alone.
        picture.line_to(4, 4);
        EXPECT_EQ(picture.pen().color, c.color);
        EXPECT_EQ(picture.pixel(3, 4), c.color);
        // Row 4, column 3. Red is the colour's lowest byte but the word's third, so 0x00123456 is
        // stored as 0xFF563412.
        EXPECT_EQ(picture.pixels()[4 * Picture::kWidth + 3], c.word);
    }
}

TEST(Pen, EveryLineToRequestsARepaintAndNothingElseDoes)
{
    Picture picture;
    int requests = 0;
    picture.set_repaint_request([&requests] { ++requests; });

    picture.move_to(10, 10);
    picture.set_width(3);
    picture.set_color(0x0000FF);
    picture.set_style(PenStyle::clear);
    EXPECT_EQ(requests, 0);

    picture.line_to(20, 20);  // invisible pen
    picture.set_style(PenStyle::solid);
    picture.line_to(20, 20);  // zero length
    picture.line_to(-900, -900);  // outside
    picture.line_to(100, 100);
    EXPECT_EQ(requests, 4);
}

}  // namespace
}  // namespace zelva::picture

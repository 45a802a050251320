/*
 * Checks what the two ways of blanking a picture, and drawing a rectangle on it, do to the pixels
 * and to the pen. The pixel tests first cover the whole picture with one colour, so that a pixel
 * wrongly kept or wrongly painted shows up in a count or a mask comparison. The colour then tells
 * who set a pixel: red for the pen, white for blanking or the rectangle's fill, blue for the
 * untouched field.
 */
#include "picture/picture.h"
#include "pixel_mask.h"

#include <gtest/gtest.h>

namespace zelva::picture {
namespace {

using test_support::PixelMask;
using test_support::pixels_of_color;
using test_support::same_pixels;

// The lowest byte of a Color is red and the third is blue.
constexpr Color kRed = 0x0000FF;
constexpr Color kBlue = 0xFF0000;
constexpr int kAllPixels = Picture::kWidth * Picture::kHeight;

// Red over the whole picture, the border rows and columns included.
void draw_red_everywhere(Picture& picture)
{
    // A line leaves out its end pixel, so the four border lines close up: each corner is set by
    // the line that starts there. The path returns to (0, 0), where the wide diagonal begins.
    picture.set_color(kRed);
    picture.set_width(1);
    picture.move_to(0, 0);
    picture.line_to(699, 0);
    picture.line_to(699, 699);
    picture.line_to(0, 699);
    picture.line_to(0, 0);
    picture.set_width(2000);
    picture.line_to(699, 699);
    // A failure here returns from this helper only; it is recorded, and the calling test goes on.
    ASSERT_EQ(pixels_of_color(picture, kRed).count(), kAllPixels);
}

TEST(Blanking, BothWaysLeaveNoRedPixel)
{
    struct Way {
        const char* name;
        void (Picture::*blank)();
    };
    for (const Way way : {Way{"start-up", &Picture::blank_at_start}, Way{"clear", &Picture::clear}}) {
        SCOPED_TRACE(way.name);
        Picture picture;
        draw_red_everywhere(picture);
        int requests = 0;
        // Installed after the drawing, so that only requests made by the blanking are counted.
        picture.set_repaint_request([&requests] { ++requests; });

        (picture.*way.blank)();

        EXPECT_EQ(pixels_of_color(picture, kWhite).count(), kAllPixels);
        // The drawing left the pen 2000 wide at (699, 699): blanking must reset the width but keep
        // the position.
        EXPECT_EQ(picture.pen().style, PenStyle::solid);
        EXPECT_EQ(picture.pen().width, 0);
        EXPECT_EQ(picture.pen_position(), (Point{699, 699}));
        EXPECT_EQ(requests, 1);
    }
}

TEST(Blanking, StartUpKeepsThePenColourAndClearMakesItBlack)
{
    Picture picture;
    picture.set_color(kRed);
    // With the style set to clear beforehand, finding it solid shows that blanking reset it.
    picture.set_style(PenStyle::clear);
    picture.blank_at_start();
    EXPECT_EQ(picture.pen().color, kRed);
    EXPECT_EQ(picture.pen().style, PenStyle::solid);

    picture.clear();
    EXPECT_EQ(picture.pen().color, kBlack);
    // A single step sets just its start pixel, (5, 5).
    picture.move_to(5, 5);
    picture.line_to(6, 5);
    EXPECT_EQ(picture.pixel(5, 5), kBlack);
}

// A blue field to draw the rectangle on, so that the pixels it must leave
// alone show.
Picture blue_picture()
{
    Picture picture;
    picture.set_color(kBlue);
    picture.set_width(5000);
    // The stroke starts wherever a new picture has its pen; the great width is what makes it cover
    // everything.
    picture.line_to(0, 0);
    return picture;
}

TEST(Rectangle, OutlinesWithThePenAndFillsTheInsideRightAndBottomExclusive)
{
    for (const bool swapped : {false, true}) {
        SCOPED_TRACE(swapped ? "corners swapped" : "corners in order");
        Picture picture = blue_picture();
        picture.set_width(1);
        picture.set_color(kRed);
        picture.move_to(1, 2);
        if (swapped) {
            picture.rectangle(110, 106, 100, 100);
        } else {
            picture.rectangle(100, 100, 110, 106);
        }

        // Columns 100 to 109 and rows 100 to 105 make 10 x 6 = 60 pixels, 28 of them border and 32
        // inside. The blue count below subtracts the same 60.
        PixelMask border;
        for (int x = 100; x <= 109; ++x) {
            border.mark(x, 100);
            border.mark(x, 105);
        }
        for (int y = 100; y <= 105; ++y) {
            border.mark(100, y);
            border.mark(109, y);
        }
        PixelMask inside;
        for (int y = 101; y <= 104; ++y) {
            for (int x = 101; x <= 108; ++x) {
                inside.mark(x, y);
            }
        }
        EXPECT_TRUE(same_pixels(pixels_of_color(picture, kRed), border));
        EXPECT_TRUE(same_pixels(pixels_of_color(picture, kWhite), inside));
        EXPECT_EQ(pixels_of_color(picture, kBlue).count(), kAllPixels - 60);
        EXPECT_EQ(picture.pen_position(), (Point{1, 2}));
    }
}

TEST(Rectangle, WidePenStrokesTheBorderOverTheInside)
{
    Picture picture = blue_picture();
    picture.set_width(4);
    picture.set_color(kRed);
    picture.rectangle(100, 100, 121, 121);

    // Sides at 100 and 120; a stroke 4 wide reaches 2 pixels left of (above)
    // each side and 1 right of (below) it.
    EXPECT_EQ(picture.pixel(98, 110), kRed);
    // Column 101 belongs to the inside as well, so red here shows that the stroke wins over the
    // white fill.
    EXPECT_EQ(picture.pixel(101, 110), kRed);
    EXPECT_EQ(picture.pixel(97, 110), kBlue);
    EXPECT_EQ(picture.pixel(102, 110), kWhite);
    EXPECT_EQ(picture.pixel(110, 118), kRed);
    EXPECT_EQ(picture.pixel(110, 121), kRed);
    EXPECT_EQ(picture.pixel(110, 117), kWhite);
    EXPECT_EQ(picture.pixel(110, 122), kBlue);
}

TEST(Rectangle, WithoutWidthOrHeightDrawsNothing)
{
    Picture picture = blue_picture();
    picture.set_color(kRed);
    picture.set_width(1);
    // Equal left and right leave no column, equal top and bottom no row. A stray outline or a
    // stray fill would each lower the blue count.
    picture.rectangle(100, 100, 100, 200);
    picture.rectangle(100, 100, 200, 100);
    EXPECT_EQ(pixels_of_color(picture, kBlue).count(), kAllPixels);
}

}  // namespace
}  // namespace zelva::picture

/*
 * Checks which pixels Picture::line_to sets and where it leaves the pen. Most tests draw one
 * segment on a fresh picture, collect the pixels of the pen's colour as a mask, and compare it
 * with pixels listed by hand or with reference_thin_line, which stands for the whole unclipped
 * line. Segments come from hand-picked tables and from seeded random generators, and range from a
 * few pixels to the full 32-bit span. The last test needs no reference: it compares the drawing of
 * a mirrored segment with the mirrored drawing.
 */
#include "picture/picture.h"
#include "pixel_mask.h"
#include "reference_pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace zelva::picture {
namespace {

using test_support::PixelMask;
using test_support::pixels_of_color;
using test_support::same_pixels;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Direction counts: the pixel at from is set and the one at to is not, and exact halves round away
// from from. Swapping the ends can therefore change the pixels in between as well.
struct Segment {
    Point from;
    Point to;
};

std::string describe(const Segment& segment)
{
    std::ostringstream text;
    text << "(" << segment.from.x << "," << segment.from.y << ") -> (" << segment.to.x << "," << segment.to.y
         << ")";
    return text.str();
}

// The black pixels of a fresh picture after one width-1 line.
PixelMask drawn_pixels(const Segment& segment)
{
    // Relies on the pen a new Picture starts with, solid and black, on a white ground. Each call
    // takes its own picture, so no earlier line can add to the mask.
    Picture picture;
    picture.move_to(segment.from.x, segment.from.y);
    picture.line_to(segment.to.x, segment.to.y);
    return pixels_of_color(picture, kBlack);
}

PixelMask mask_of(const std::vector<Point>& points)
{
    PixelMask mask;
    for (const Point point : points) {
        mask.mark(point.x, point.y);
    }
    return mask;
}

TEST(LineTo, ExamplesSetExactlyTheirPixels)
{
    struct Case {
        Segment segment;
        std::vector<Point> pixels;
    };
    // In (10,10) -> (14,11) the line rises a quarter pixel per step. Step 2 is at y = 10.5 and
    // goes to 11, away from the start; drawn the other way, the same column starts from 11 and
    // goes to 10.
    const std::vector<Case> cases = {
        // The end pixel is never set.
        {{{10, 10}, {20, 10}},
         {{10, 10},
          {11, 10},
          {12, 10},
          {13, 10},
          {14, 10},
          {15, 10},
          {16, 10},
          {17, 10},
          {18, 10},
          {19, 10}}},
        {{{5, 5}, {5, 1}}, {{5, 5}, {5, 4}, {5, 3}, {5, 2}}},
        {{{0, 0}, {3, 3}}, {{0, 0}, {1, 1}, {2, 2}}},
        // Exact halves round away from the start, in either direction.
        {{{10, 10}, {14, 11}}, {{10, 10}, {11, 10}, {12, 11}, {13, 11}}},
        {{{14, 11}, {10, 10}}, {{14, 11}, {13, 11}, {12, 10}, {11, 10}}},
        {{{20, 20}, {21, 24}}, {{20, 20}, {20, 21}, {21, 22}, {21, 23}}},
        // Zero length: nothing.
        {{{30, 30}, {30, 30}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.segment));
        EXPECT_TRUE(same_pixels(drawn_pixels(c.segment), mask_of(c.pixels)));
    }
}

TEST(LineTo, LeavingThePictureIsClippedAndTheNextLineStartsOutside)
{
    Picture picture;
    picture.move_to(350, 350);
    picture.line_to(1000, 350);

    PixelMask row_350;
    for (int x = 350; x < Picture::kWidth; ++x) {
        row_350.mark(x, 350);
    }
    EXPECT_TRUE(same_pixels(pixels_of_color(picture, kBlack), row_350));
    // The pen keeps the requested end, not the point where the line was clipped.
    EXPECT_EQ(picture.pen_position(), (Point{1000, 350}));

    // A second colour tells this line from the first. Its slope is 1/650, so from x = 1000 the
    // half falls at step 325 and the row changes at x = 675. Had the pen stopped at the border, at
    // x = 700, the change would come at x = 525 instead.
    picture.set_color(0x0000FF);
    picture.line_to(350, 351);
    EXPECT_TRUE(same_pixels(pixels_of_color(picture, 0x0000FF),
                            test_support::reference_thin_line({1000, 350}, {350, 351})));
    EXPECT_EQ(picture.pen_position(), (Point{350, 351}));
}

TEST(LineTo, WhollyOutsideChangesNothingButMovesThePen)
{
    // The first line stays above the picture and the second to the right of it, though together
    // they go round its corner. A full count of white pixels proves that nothing was set.
    Picture picture;
    picture.move_to(-50, -50);
    picture.line_to(800, -1);
    picture.line_to(800, 900);

    EXPECT_EQ(pixels_of_color(picture, kWhite).count(), Picture::kWidth * Picture::kHeight);
    EXPECT_EQ(picture.pen_position(), (Point{800, 900}));
}

TEST(LineTo, ClearPenSetsNothingButMovesThePen)
{
    Picture picture;
    picture.move_to(100, 100);
    picture.set_style(PenStyle::clear);
    picture.line_to(200, 100);
    EXPECT_EQ(pixels_of_color(picture, kWhite).count(), Picture::kWidth * Picture::kHeight);
    EXPECT_EQ(picture.pen_position(), (Point{200, 100}));

    // The solid line starts where the clear one ended. The mask covers the whole picture, so any
    // black pixel left by the clear line would fail here too.
    picture.set_style(PenStyle::solid);
    picture.line_to(200, 110);
    EXPECT_TRUE(same_pixels(pixels_of_color(picture, kBlack),
                            test_support::reference_thin_line({200, 100}, {200, 110})));
}

TEST(LineTo, WidthZeroDrawsLikeWidthOne)
{
    const Segment segment{{-40, 13}, {650, 710}};
    Picture picture;
    picture.set_width(0);
    picture.move_to(segment.from.x, segment.from.y);
    picture.line_to(segment.to.x, segment.to.y);
    EXPECT_TRUE(same_pixels(pixels_of_color(picture, kBlack), drawn_pixels(segment)));
}

// Lines through the border, the corners and every octant, ends inside and out.
std::vector<Segment> hand_picked_segments()
{
    // Several of these turn on a single pixel. (0,0) -> (699,0) leaves out the corner (699,0),
    // while (0,699) -> (0,-1) ends just outside and so fills its column. (-5000,349) -> (5000,351)
    // changes rows only at x = -2500 and 2500, so the picture sees row 350 alone. (690,710) ->
    // (710,690) passes the bottom right corner without touching it.
    return {
        {{-100, 350}, {800, 350}},
        {{800, 351}, {-100, 351}},
        {{350, -100}, {350, 800}},
        {{351, 800}, {351, -100}},
        {{-5, -5}, {705, 705}},
        {{705, -5}, {-5, 705}},
        {{0, 0}, {699, 0}},
        {{699, 699}, {0, 699}},
        {{0, 699}, {0, -1}},
        {{699, 0}, {699, 700}},
        {{-10, 5}, {5, -10}},
        {{-10, 4}, {4, -10}},
        {{690, 710}, {710, 690}},
        {{-3000, -1000}, {4000, 1500}},
        {{-3000, 1500}, {4000, -1000}},
        {{1500, -3000}, {-1000, 4000}},
        {{-1000, -3000}, {1500, 4000}},
        {{-5000, 349}, {5000, 351}},
        {{349, 5000}, {350, -5000}},
        {{-5000, -4999}, {5000, 5001}},
        {{-1, 0}, {700, 1}},
        {{0, -1}, {1, 700}},
        {{700, 0}, {-1, 2}},
        {{-4001, 700}, {700, -4001}},
        {{100, 100}, {-4900, 101}},
        {{600, 650}, {2600, 5650}},
        {{699, 0}, {700, 600}},
    };
}

std::vector<Segment> random_segments(std::int32_t low, std::int32_t high, int count, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::int32_t> coordinate(low, high);
    std::vector<Segment> segments;
    for (int i = 0; i < count; ++i) {
        // The braces fix the order in which the four coordinates are drawn, left to right. As
        // function arguments their order would be unspecified, and a seed could give other
        // segments with another compiler.
        segments.push_back(
            {{coordinate(random), coordinate(random)}, {coordinate(random), coordinate(random)}});
    }
    return segments;
}

TEST(LineTo, ClippedLinesSetExactlyThePixelsOfTheWholeLine)
{
    std::vector<Segment> segments = hand_picked_segments();
    // The range is centred on 350, the middle of the picture, so that long lines have a good
    // chance of crossing it.
    for (const Segment& segment : random_segments(-5000, 5700, 300, 1)) {
        segments.push_back(segment);
    }
    // Short lines near the border cross it at every angle.
    for (const Segment& segment : random_segments(-60, 760, 300, 2)) {
        segments.push_back(segment);
    }
    for (const Segment& segment : segments) {
        SCOPED_TRACE(describe(segment));
        EXPECT_TRUE(
            same_pixels(drawn_pixels(segment), test_support::reference_thin_line(segment.from, segment.to)));
    }
}

TEST(LineTo, HugeCoordinatesSetTheExpectedPixels)
{
    struct Case {
        Segment segment;
        std::vector<Point> run_ends;  // first and last pixel of a straight run
    };
    // In the second case the line climbs 345 rows over 2,000,000,000 columns. It needs almost 2.9
    // million steps to reach its first half, and only 350 of its pixels lie in the picture, so all
    // of them stay in row 350.
    const std::vector<Case> cases = {
        // Straight up 2,000,000,000 pixels from the centre.
        {{{350, 350}, {350, -1999999650}}, {{350, 350}, {350, 0}}},
        // Nearly flat: the slope only shows far outside.
        {{{350, 350}, {2000000350, 5}}, {{350, 350}, {699, 350}}},
        {{{kMin, kMin}, {kMax, kMax}}, {{0, 0}, {699, 699}}},
        {{{kMax, 0}, {kMin, 0}}, {{699, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.segment));
        PixelMask run;
        const Point first = c.run_ends[0];
        const Point last = c.run_ends[1];
        // The two run ends must differ, because length is the divisor below. The runs are
        // horizontal, vertical or exactly diagonal, so the divisions leave no remainder.
        const int length = std::max(std::abs(last.x - first.x), std::abs(last.y - first.y));
        for (int i = 0; i <= length; ++i) {
            run.mark(first.x + (last.x - first.x) * i / length, first.y + (last.y - first.y) * i / length);
        }
        EXPECT_TRUE(same_pixels(drawn_pixels(c.segment), run));
    }
}

TEST(LineTo, HugeCoordinatesAtAnySlopeMatchTheWholeLine)
{
    std::mt19937 random(3);
    std::uniform_int_distribution<std::int32_t> anywhere(kMin, kMax);
    std::uniform_int_distribution<std::int32_t> inside(0, Picture::kWidth - 1);
    // Here the ends lie up to 2^32 - 1 apart, which does not fit in 32 signed bits, so differences
    // have to be taken in a wider type.
    std::vector<Segment> segments = {
        {{kMin, kMax}, {kMax, kMin + 1}},
        {{kMax, kMax}, {kMin, kMin + 1000}},
        {{kMin, 350}, {kMax, 351}},
        {{0, kMin}, {699, kMax}},
    };
    for (int i = 0; i < 200; ++i) {
        // Through the picture: one end inside, the other anywhere, either order.
        const Point near{inside(random), inside(random)};
        const Point far{anywhere(random), anywhere(random)};
        // Taking turns covers both clipping at the end and clipping at the start. In the second
        // case the rounding still has to count from the far end outside the picture.
        segments.push_back(i % 2 == 0 ? Segment{near, far} : Segment{far, near});
    }
    for (int i = 0; i < 100; ++i) {
        segments.push_back({{anywhere(random), anywhere(random)}, {anywhere(random), anywhere(random)}});
    }
    for (const Segment& segment : segments) {
        SCOPED_TRACE(describe(segment));
        EXPECT_TRUE(
            same_pixels(drawn_pixels(segment), test_support::reference_thin_line(segment.from, segment.to)));
    }
}

// The walk finds each step's pixel in fixed point for lines up to about 2^23
// steps long, and steps an error term beyond; the clipping computes in 64
// bits for ends within 2^28 of the origin, in 128 beyond. Lines just either
// side of those limits, through the picture at slopes whose fractions repeat
// least.
TEST(LineTo, LinesAtTheLimitsOfTheFastPathsMatchTheWholeLine)
{
    std::mt19937 random(5);
    std::uniform_int_distribution<std::int32_t> inside(0, Picture::kWidth - 1);
    std::vector<Segment> segments;
    // Two lengths lie below 2^23, one on it and one above. The minor extents go from almost flat
    // to exactly diagonal.
    for (const std::int32_t major : {(1 << 23) - 2, (1 << 23) - 1, 1 << 23, (1 << 23) + 1}) {
        for (const std::int32_t minor : {1, 3, major / 3, major / 2 + 1, major - 1, major}) {
            // Centred near a picture pixel, either way round, either axis.
            const Point centre{inside(random), inside(random)};
            // Adding the full extent to the halved start keeps the length exact when it is odd:
            // 8388607 runs from -4194303 to +4194304 around the centre. The ends stay far below
            // 2^28, so this group tests the walk's limit without the clipping's.
            Segment segment{{centre.x - major / 2, centre.y - minor / 2},
                            {centre.x - major / 2 + major, centre.y - minor / 2 + minor}};
            if (random() % 2) std::swap(segment.from, segment.to);
            segments.push_back(segment);
            // Exchanging x and y makes the other axis the major one, with the same extents and
            // direction.
            segments.push_back({{segment.from.y, segment.from.x}, {segment.to.y, segment.to.x}});
        }
    }
    for (const std::int32_t far : {(1 << 28) - 1, 1 << 28, (1 << 28) + 1}) {
        for (const std::int32_t side : {far, -far}) {
            const Point near{inside(random), inside(random)};
            // Only the major coordinate comes near 2^28; the other is a seventh or a fifth of it.
            // One line leaves the picture along x and the other enters it along y, on both sides
            // of the origin.
            segments.push_back({near, {side, near.y + side / 7}});
            segments.push_back({{near.x - side / 5, side}, near});
        }
    }
    for (const Segment& segment : segments) {
        SCOPED_TRACE(describe(segment));
        EXPECT_TRUE(
            same_pixels(drawn_pixels(segment), test_support::reference_thin_line(segment.from, segment.to)));
    }
}

TEST(LineTo, MirroredLinesSetMirroredPixels)
{
    // One constant serves both axes, and the diagonal mirror stays inside, because the picture is
    // square.
    constexpr int kLast = Picture::kWidth - 1;
    struct Mirror {
        const char* name;
        Point (*apply)(Point);
    };
    const Mirror mirrors[] = {
        {"left-right",
         [](Point p) {
             return Point{kLast - p.x, p.y};
         }},
        {"top-bottom",
         [](Point p) {
             return Point{p.x, kLast - p.y};
         }},
        {"diagonal",
         [](Point p) {
             return Point{p.y, p.x};
         }},
    };
    for (const Mirror& mirror : mirrors) {
        // Rounding away from the start favours no side, which is what makes mirroring exact.
        // (10,10) -> (14,11) sets (12,11); its top-bottom mirror (10,689) -> (14,688) reaches
        // 688.5 there and sets 688, which is 699 - 11. Rounding halves upwards would give 689.
        for (const Segment& segment : random_segments(-300, 1000, 40, 4)) {
            SCOPED_TRACE(std::string(mirror.name) + " " + describe(segment));
            const PixelMask original = drawn_pixels(segment);
            PixelMask expected;
            for (int y = 0; y < Picture::kHeight; ++y) {
                for (int x = 0; x < Picture::kWidth; ++x) {
                    if (original.has(x, y)) {
                        const Point image = mirror.apply({x, y});
                        expected.mark(image.x, image.y);
                    }
                }
            }
            EXPECT_TRUE(
                same_pixels(drawn_pixels({mirror.apply(segment.from), mirror.apply(segment.to)}), expected));
        }
    }
}

}  // namespace
}  // namespace zelva::picture

#include "picture/picture.h"
#include "pixel_mask.h"
#include "reference_pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace zelva::picture {
namespace {

using test_support::PixelMask;
using test_support::pixels_of_color;
using test_support::same_pixels;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

struct Stroke {
    Point from;
    Point to;
    std::int32_t width;
};

std::string describe(const Stroke& stroke)
{
    std::ostringstream text;
    text << "(" << stroke.from.x << "," << stroke.from.y << ") -> (" << stroke.to.x << "," << stroke.to.y
         << ") width " << stroke.width;
    return text.str();
}

PixelMask drawn_pixels(const Stroke& stroke)
{
    Picture picture;
    picture.set_width(stroke.width);
    picture.move_to(stroke.from.x, stroke.from.y);
    picture.line_to(stroke.to.x, stroke.to.y);
    return pixels_of_color(picture, kBlack);
}

PixelMask rows(int first_row, int last_row, int first_column, int last_column)
{
    PixelMask mask;
    for (int y = first_row; y <= last_row; ++y) {
        for (int x = first_column; x <= last_column; ++x) {
            mask.mark(x, y);
        }
    }
    return mask;
}

// Width 2 cannot centre on row 10: the stroke takes row 9 and row 10, and
// its end discs are 2 x 2 blocks reaching one column before the start.
TEST(WideLine, WidthTwoTakesTheRowAboveAndTheColumnBefore)
{
    EXPECT_TRUE(same_pixels(drawn_pixels({{10, 10}, {20, 10}, 2}), rows(9, 10, 9, 20)));
    EXPECT_TRUE(same_pixels(drawn_pixels({{20, 10}, {10, 10}, 2}), rows(9, 10, 9, 20)));
}

TEST(WideLine, ZeroLengthDrawsADisc)
{
    EXPECT_TRUE(same_pixels(drawn_pixels({{100, 100}, {100, 100}, 2}), rows(99, 100, 99, 100)));
    // Diameter 5: the pixels with x^2 + y^2 <= 6.25 from the centre.
    EXPECT_EQ(drawn_pixels({{100, 100}, {100, 100}, 5}).count(), 21);
    // Diameter 4 round the corner (100.5, 100.5): rows of 2, 4, 4, 2.
    PixelMask disc = rows(99, 100, 98, 101);
    for (const int y : {98, 101}) {
        disc.mark(99, y);
        disc.mark(100, y);
    }
    EXPECT_TRUE(same_pixels(drawn_pixels({{100, 100}, {100, 100}, 4}), disc));
}

// A stroke of width w along an axis, 100 long, drawn in each of the four
// directions between the same two points: exactly w pixels across its middle
// and across each end point, len + w pixels from end to end, and the same
// pixels whichever way it is drawn.
TEST(WideLine, AxisStrokesAreExactlyTheirWidthAcross)
{
    const std::int32_t widths[] = {1, 2, 3, 4, 5, 6, 7, 8, 31, 64, 255, 256};
    for (const std::int32_t width : widths) {
        // The extra half pixel of an even width goes up and left.
        const int before = width / 2;
        const int after = (width - 1) / 2;
        const PixelMask right = drawn_pixels({{200, 350}, {300, 350}, width});
        const PixelMask left = drawn_pixels({{300, 350}, {200, 350}, width});
        const PixelMask down = drawn_pixels({{350, 200}, {350, 300}, width});
        const PixelMask up = drawn_pixels({{350, 300}, {350, 200}, width});
        for (const auto& [name, mask, along_x] : {std::tuple{"right", &right, true},
                                                  {"left", &left, true},
                                                  {"down", &down, false},
                                                  {"up", &up, false}}) {
            SCOPED_TRACE(::testing::Message() << "width " << width << " " << name);
            // has(along, across), with the stroke running along row or column 350.
            const auto has = [&, mask = mask, along_x = along_x](int along, int across) {
                return along_x ? mask->has(along, across) : mask->has(across, along);
            };
            for (int across = 0; across < Picture::kWidth; ++across) {
                const bool inside = across >= 350 - before && across <= 350 + after;
                ASSERT_EQ(has(250, across), inside) << "across the middle, at " << across;
            }
            // A one-pixel line leaves out its end point; wider strokes cover both.
            if (width == 1) {
                continue;
            }
            for (const int end : {200, 300}) {
                for (int across = 0; across < Picture::kWidth; ++across) {
                    const bool inside = across >= 350 - before && across <= 350 + after;
                    ASSERT_EQ(has(end, across), inside) << "across the end at " << end << ", at " << across;
                }
            }
            for (int along = 0; along < Picture::kWidth; ++along) {
                const bool inside = along >= 200 - before && along <= 300 + after;
                ASSERT_EQ(has(along, 350), inside) << "along, at " << along;
            }
        }
        if (width > 1) {
            EXPECT_TRUE(same_pixels(left, right));
            EXPECT_TRUE(same_pixels(up, down));
        }
    }
}

// Across a slanted stroke: the spread of the drawn pixels' distances from the
// segment, plus one pixel, stays within one pixel of the width.
TEST(WideLine, SlantedStrokesStayWithinAPixelOfTheirWidth)
{
    const Point slopes[] = {{300, 300}, {300, -300}, {300, 173}, {-100, 300}, {300, 17}, {-41, -300}};
    for (const Point slope : slopes) {
        for (std::int32_t width = 2; width <= 20; ++width) {
            SCOPED_TRACE(::testing::Message() << "slope " << slope.x << "," << slope.y << " width " << width);
            const Point from{350 - slope.x / 2, 350 - slope.y / 2};
            const Point to{from.x + slope.x, from.y + slope.y};
            const PixelMask drawn = drawn_pixels({from, to, width});
            const double length = std::hypot(slope.x, slope.y);
            double nearest = 0;
            double farthest = 0;
            for (int y = 0; y < Picture::kHeight; ++y) {
                for (int x = 0; x < Picture::kWidth; ++x) {
                    // Only the middle third: away from the round ends.
                    const double along = ((x - from.x) * slope.x + (y - from.y) * slope.y) / length;
                    if (!drawn.has(x, y) || along < length / 3 || along > 2 * length / 3) {
                        continue;
                    }
                    const double side = ((x - from.x) * slope.y - (y - from.y) * slope.x) / length;
                    nearest = std::min(nearest, side);
                    farthest = std::max(farthest, side);
                }
            }
            EXPECT_NEAR(farthest - nearest + 1, width, 1.0);
        }
    }
}

TEST(WideLine, MatchesTheDistanceRule)
{
    std::vector<Stroke> strokes = {
        {{100, 100}, {300, 100}, 4},      {{100, 100}, {100, 300}, 5},  {{100, 100}, {300, 300}, 6},
        {{100, 100}, {400, 500}, 10},     {{400, 500}, {100, 100}, 11}, {{0, 0}, {699, 699}, 3},
        {{-50, 350}, {750, 350}, 20},     {{350, -50}, {350, 750}, 21}, {{-800, -900}, {900, 1200}, 40},
        {{-30, -30}, {-30, -30}, 80},     {{720, 300}, {720, 400}, 41}, {{705, 705}, {705, 705}, 13},
        {{-2000, 100}, {100, 2000}, 200}, {{200, 200}, {200, 200}, 2},  {{200, 200}, {203, 204}, 2},
        {{10, 690}, {690, 10}, 7},
    };
    std::mt19937 random(5);
    std::uniform_int_distribution<std::int32_t> coordinate(-1500, 2200);
    std::uniform_int_distribution<std::int32_t> width(2, 120);
    for (int i = 0; i < 60; ++i) {
        strokes.push_back({{coordinate(random), coordinate(random)},
                           {coordinate(random), coordinate(random)},
                           width(random)});
    }
    for (const Stroke& stroke : strokes) {
        SCOPED_TRACE(describe(stroke));
        EXPECT_TRUE(same_pixels(drawn_pixels(stroke),
                                test_support::reference_wide_line(stroke.from, stroke.to, stroke.width)));
    }
}

TEST(WideLine, HugeCoordinatesMatchTheDistanceRule)
{
    std::mt19937 random(6);
    std::uniform_int_distribution<std::int32_t> inside(0, Picture::kWidth - 1);
    std::uniform_int_distribution<std::int32_t> direction(-1000, 1000);
    std::uniform_int_distribution<std::int32_t> width(2, 300);
    std::vector<Stroke> strokes = {
        {{kMin, 350}, {kMax, 351}, 9},
        {{-2000000000, -1999999990}, {2000000000, 2000000010}, 33},
        // Around 2^28 and 2^24, where narrower arithmetic would stop serving.
        {{-268435456, -268435156}, {268435456, 268435756}, 31},
        {{-268435457, -268435156}, {268435456, 268435756}, 31},
        {{-268435456, 268435456}, {268435456, -268435000}, 16777216},
        {{-268435456, 268435456}, {268435456, -268435000}, 16777217},
        {{300, -268435456}, {-300, 268435456}, 1200},
    };
    for (int i = 0; i < 40; ++i) {
        // A line through a picture point, stretched far out both ways.
        const Point through{inside(random), inside(random)};
        const std::int64_t dx = direction(random);
        const std::int64_t dy = direction(random);
        const std::int64_t reach = 2000000 - 1000;
        strokes.push_back({{static_cast<std::int32_t>(through.x - dx * reach),
                            static_cast<std::int32_t>(through.y - dy * reach)},
                           {static_cast<std::int32_t>(through.x + dx * reach),
                            static_cast<std::int32_t>(through.y + dy * reach)},
                           width(random)});
    }
    for (const Stroke& stroke : strokes) {
        SCOPED_TRACE(describe(stroke));
        EXPECT_TRUE(same_pixels(drawn_pixels(stroke),
                                test_support::reference_wide_line(stroke.from, stroke.to, stroke.width)));
    }
}

TEST(WideLine, HugeWidthsKeepExactEdges)
{
    // Half width 10^9 from x = -999999700, an even width measured from the
    // pixels' right edges x + 1/2: exactly the columns up to 299.
    EXPECT_TRUE(same_pixels(drawn_pixels({{-999999700, -2000000000}, {-999999700, 2000000000}, 2000000000}),
                            rows(0, 699, 0, 299)));
    // The largest width, half of it just under 2^30, end to end across int32:
    // up to 1073741823 rows or columns off the line.
    EXPECT_TRUE(
        same_pixels(drawn_pixels({{kMin, -1073741474}, {kMax, -1073741474}, kMax}), rows(0, 349, 0, 699)));
    EXPECT_TRUE(
        same_pixels(drawn_pixels({{-1073741474, kMax}, {-1073741474, kMin}, kMax}), rows(0, 699, 0, 349)));
    // Along x - y = -141421356 with half width 10^8: 2 (x - y + 141421356)^2
    // <= 4 * 10^16 holds exactly up to the diagonal x = y.
    PixelMask lower_left;
    for (int y = 0; y < Picture::kHeight; ++y) {
        for (int x = 0; x <= y; ++x) {
            lower_left.mark(x, y);
        }
    }
    EXPECT_TRUE(same_pixels(drawn_pixels({{-2141421356, -2000000000}, {1858578644, 2000000000}, 200000000}),
                            lower_left));
}

TEST(WideLine, LargestWidthFromTheCentreFillsThePicture)
{
    for (const Point to : {Point{350, 350}, Point{351, 350}, Point{kMax, kMin}}) {
        SCOPED_TRACE(::testing::Message() << to.x << "," << to.y);
        EXPECT_EQ(drawn_pixels({{350, 350}, to, kMax}).count(), Picture::kWidth * Picture::kHeight);
    }
}

TEST(WideLine, LargestWidthFarOutsideSetsNothing)
{
    EXPECT_EQ(drawn_pixels({{kMin, kMin}, {kMin, kMin + 1}, kMax}).count(), 0);
    EXPECT_EQ(drawn_pixels({{kMax, kMin}, {kMax, kMax}, kMax}).count(), 0);
}

}  // namespace
}  // namespace zelva::picture

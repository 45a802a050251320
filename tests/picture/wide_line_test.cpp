#include "picture.h"
#include "pixel_mask.h"
#include "reference_raster.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace zelva::picture {
namespace {

using testing::PixelMask;
using testing::pixels_of_color;
using testing::same_pixels;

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
    text << "(" << stroke.from.x << "," << stroke.from.y << ") -> (" << stroke.to.x << ","
         << stroke.to.y << ") width " << stroke.width;
    return text.str();
}

PixelMask drawn_pixels(const Stroke& stroke)
{
    Picture picture;
    picture.set_width(stroke.width);
    picture.move_to(stroke.from.x, stroke.from.y);
    picture.line_to(stroke.to.x, stroke.to.y);
    return pixels_of_color(picture, clBlack);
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

TEST(WideLine, WidthTwoCoversBothEndsAndOneRowEachSide)
{
    PixelMask expected = rows(9, 11, 10, 20);
    expected.mark(9, 10);
    expected.mark(21, 10);
    EXPECT_TRUE(same_pixels(drawn_pixels({{10, 10}, {20, 10}, 2}), expected));
}

TEST(WideLine, ZeroLengthDrawsADisc)
{
    PixelMask plus;
    plus.mark(100, 100);
    plus.mark(99, 100);
    plus.mark(101, 100);
    plus.mark(100, 99);
    plus.mark(100, 101);
    EXPECT_TRUE(same_pixels(drawn_pixels({{100, 100}, {100, 100}, 2}), plus));
    // Diameter 5: the pixels with x^2 + y^2 <= 6.25 from the centre.
    EXPECT_EQ(drawn_pixels({{100, 100}, {100, 100}, 5}).count(), 21);
}

TEST(WideLine, MatchesTheDistanceRule)
{
    std::vector<Stroke> strokes = {
        {{100, 100}, {300, 100}, 4},   {{100, 100}, {100, 300}, 5},  {{100, 100}, {300, 300}, 6},
        {{100, 100}, {400, 500}, 10},  {{400, 500}, {100, 100}, 11}, {{0, 0}, {699, 699}, 3},
        {{-50, 350}, {750, 350}, 20},  {{350, -50}, {350, 750}, 21}, {{-800, -900}, {900, 1200}, 40},
        {{-30, -30}, {-30, -30}, 80},  {{720, 300}, {720, 400}, 41}, {{705, 705}, {705, 705}, 13},
        {{-2000, 100}, {100, 2000}, 200}, {{200, 200}, {200, 200}, 2},
        {{200, 200}, {203, 204}, 2},   {{10, 690}, {690, 10}, 7},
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
                                testing::capsule_by_distance(stroke.from, stroke.to, stroke.width)));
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
                                testing::capsule_by_distance(stroke.from, stroke.to, stroke.width)));
    }
}

TEST(WideLine, HugeWidthsKeepExactEdges)
{
    // Half width 10^9 from x = -999999700: exactly the columns up to 300.
    EXPECT_TRUE(same_pixels(drawn_pixels({{-999999700, -2000000000}, {-999999700, 2000000000},
                                          2000000000}),
                            rows(0, 699, 0, 300)));
    // The largest width, half of it just under 2^30, end to end across int32:
    // up to 1073741823 rows or columns off the line.
    EXPECT_TRUE(same_pixels(drawn_pixels({{kMin, -1073741474}, {kMax, -1073741474}, kMax}),
                            rows(0, 349, 0, 699)));
    EXPECT_TRUE(same_pixels(drawn_pixels({{-1073741474, kMax}, {-1073741474, kMin}, kMax}),
                            rows(0, 699, 0, 349)));
    // Along x - y = -141421356 with half width 10^8: 2 (x - y + 141421356)^2
    // <= 4 * 10^16 holds exactly up to the diagonal x = y.
    PixelMask lower_left;
    for (int y = 0; y < Picture::kHeight; ++y) {
        for (int x = 0; x <= y; ++x) {
            lower_left.mark(x, y);
        }
    }
    EXPECT_TRUE(same_pixels(drawn_pixels({{-2141421356, -2000000000}, {1858578644, 2000000000},
                                          200000000}),
                            lower_left));
}

TEST(WideLine, LargestWidthFromTheCentreFillsThePicture)
{
    for (const Point to : {Point{350, 350}, Point{351, 350}, Point{kMax, kMin}}) {
        SCOPED_TRACE(::testing::Message() << to.x << "," << to.y);
        EXPECT_EQ(drawn_pixels({{350, 350}, to, kMax}).count(),
                  Picture::kWidth * Picture::kHeight);
    }
}

TEST(WideLine, LargestWidthFarOutsideSetsNothing)
{
    EXPECT_EQ(drawn_pixels({{kMin, kMin}, {kMin, kMin + 1}, kMax}).count(), 0);
    EXPECT_EQ(drawn_pixels({{kMax, kMin}, {kMax, kMax}, kMax}).count(), 0);
}

}  // namespace
}  // namespace zelva::picture

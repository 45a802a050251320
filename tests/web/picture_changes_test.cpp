// What the page's canvas is sent of the picture: the rectangle around every
// pixel that changed since the last time, and the copy of what was shown
// that the next time is compared with. Expected rectangles are the box of
// the pixels that differ, found pixel by pixel between the picture and the
// test's own copy of what was last shown.

#include "picture/picture.h"
#include "support/named_case.h"
#include "web/picture_changes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace zelva::picture {

// Found by the assertions' argument-dependent lookup, so beside PixelArea.
void PrintTo(const PixelArea& area, std::ostream* os)
{
    *os << "x " << area.x << " y " << area.y << " width " << area.width << " height " << area.height;
}

}  // namespace zelva::picture

namespace zelva::web {
namespace {

using test_support::PrintTo;

// The smallest rectangle around the pixels where `now` and `before` differ;
// {} when none does.
PixelArea box_of_differences(std::span<const std::uint32_t> now, const std::vector<std::uint32_t>& before,
                             int width)
{
    const int height = static_cast<int>(now.size()) / width;
    int left = width;
    int top = height;
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto i = static_cast<std::size_t>(y) * width + x;
            if (now[i] == before[i]) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (bottom < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

std::vector<std::uint32_t> copy_of(std::span<const std::uint32_t> words)
{
    return {words.begin(), words.end()};
}

// A grid of 6 x 4 pixels, all 0 but those set, each to 1 + its index.
std::vector<std::uint32_t> grid_with(std::initializer_list<std::pair<int, int>> pixels)
{
    std::vector<std::uint32_t> words(6 * 4, 0);
    for (const auto& [x, y] : pixels)
        words[static_cast<std::size_t>(y) * 6 + x] = static_cast<std::uint32_t>(1 + y * 6 + x);
    return words;
}

struct GridCase {
    const char* name;
    std::vector<std::uint32_t> now;
    PixelArea expected;
};

class PictureChangesOnAGrid : public ::testing::TestWithParam<GridCase> {};

// The first time every pixel is new, whatever the pixels; from then on only
// the changed ones count, up to the grid's edges.
TEST_P(PictureChangesOnAGrid, FindsTheBoxOfThePixelsChanged)
{
    const std::vector<std::uint32_t> blank(6 * 4, 0);
    PictureChanges changes(6, 4);
    EXPECT_EQ(changes.take(blank), (PixelArea{0, 0, 6, 4}));
    EXPECT_EQ(changes.take(GetParam().now), GetParam().expected);
    // Now shown: nothing is left to send, and going back is a change again.
    EXPECT_TRUE(changes.take(GetParam().now).empty());
    EXPECT_EQ(changes.take(blank), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureChangesOnAGrid,
    ::testing::Values(GridCase{"OnePixel", grid_with({{2, 1}}), {2, 1, 1, 1}},
                      GridCase{"FirstAndLastPixel", grid_with({{0, 0}, {5, 3}}), {0, 0, 6, 4}},
                      GridCase{"LastColumnAlone", grid_with({{5, 0}, {5, 2}}), {5, 0, 1, 3}},
                      GridCase{"FirstColumnOfLastRow", grid_with({{0, 3}}), {0, 3, 1, 1}},
                      // Each row's changes at one end only: the box takes the left
                      // of one and the right of the other.
                      GridCase{"OneRowsLeftAnothersRight", grid_with({{1, 1}, {4, 2}}), {1, 1, 4, 2}},
                      GridCase{"TwoApartInOneRow", grid_with({{1, 2}, {4, 2}}), {1, 2, 4, 1}},
                      GridCase{"Nothing", grid_with({}), {}}),
    [](const auto& info) { return info.param.name; });

// Lines of every width and colour, some over others, some redrawn in
// white: each time, the box of the pixels that differ from the picture as
// it was last taken. A copy that kept anything else than the picture shown
// would show as a wrong box at a later take.
TEST(PictureChanges, FollowsThePictureLineAfterLine)
{
    picture::Picture picture;
    PictureChanges changes(picture::Picture::kWidth, picture::Picture::kHeight);
    ASSERT_EQ(changes.take(picture.pixels()),
              (PixelArea{0, 0, picture::Picture::kWidth, picture::Picture::kHeight}));
    std::vector<std::uint32_t> shown = copy_of(picture.pixels());

    std::mt19937 random(32);
    const auto coordinate = [&random] { return std::uniform_int_distribution<int>(-40, 740)(random); };
    int nonempty = 0;
    for (int i = 0; i < 60; ++i) {
        SCOPED_TRACE("line " + std::to_string(i));
        picture.set_width(std::uniform_int_distribution<int>(0, 9)(random));
        picture.set_color(i % 3 == 0 ? kWhite : static_cast<Color>(random() & 0xFFFFFF));
        picture.move_to(coordinate(), coordinate());
        picture.line_to(coordinate(), coordinate());
        const PixelArea expected = box_of_differences(picture.pixels(), shown, picture::Picture::kWidth);
        ASSERT_EQ(changes.take(picture.pixels()), expected);
        nonempty += expected.empty() ? 0 : 1;
        shown = copy_of(picture.pixels());
    }
    // Most lines cross the picture and change something there.
    EXPECT_GT(nonempty, 30);
}

// A short line drawn and then blanked by Clear: the box of the line's own
// pixels, then the same box again, since Clear changed exactly those back.
TEST(PictureChanges, ClearChangesBackWhatTheLineChanged)
{
    picture::Picture picture;
    PictureChanges changes(picture::Picture::kWidth, picture::Picture::kHeight);
    changes.take(picture.pixels());
    const std::vector<std::uint32_t> white = copy_of(picture.pixels());
    picture.set_width(3);
    picture.move_to(100, 200);
    picture.line_to(300, 250);
    const PixelArea line = box_of_differences(picture.pixels(), white, picture::Picture::kWidth);
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(changes.take(picture.pixels()), line);
    picture.clear();
    EXPECT_EQ(changes.take(picture.pixels()), line);
    EXPECT_TRUE(changes.take(picture.pixels()).empty());
}

}  // namespace
}  // namespace zelva::web

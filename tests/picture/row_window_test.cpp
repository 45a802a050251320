// Drawing a line in a window of rows must set exactly the pixels the whole
// line sets in those rows, and nothing else: that is what lets threads that
// each own a band of rows draw the same lines into one picture. The whole
// line drawn by line_to is the reference; its own exactness is held against
// the slow reference rasterizers elsewhere.

#include "picture/picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace zelva::picture {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

struct Line {
    Point from;
    Point to;
    std::int32_t width;
};

struct Window {
    int first_row;
    int last_row;
};

Picture blank()
{
    Picture picture;
    picture.blank_at_start();
    return picture;
}

Pen solid(std::int32_t width)
{
    return {PenStyle::solid, width, 0x00336699};
}

std::vector<std::uint32_t> whole_line(const Line& line)
{
    Picture picture = blank();
    picture.set_width(line.width);
    picture.set_color(solid(line.width).color);
    picture.move_to(line.from.x, line.from.y);
    picture.line_to(line.to.x, line.to.y);
    return {picture.pixels().begin(), picture.pixels().end()};
}

// One line drawn in the window's rows alone.
void draw_in_rows(Picture& picture, const PenLine& line, Window window)
{
    picture.draw_lines_in_rows({&line, 1}, window.first_row, window.last_row);
}

// The whole line's pixels in the window's rows, white elsewhere.
void expect_window_of(const Line& line, const std::vector<std::uint32_t>& whole, Window window)
{
    Picture picture = blank();
    const std::vector<std::uint32_t> white(picture.pixels().begin(), picture.pixels().end());
    draw_in_rows(picture, {line.from, line.to, solid(line.width)}, window);
    const auto words = picture.pixels();
    for (int y = 0; y < Picture::kHeight; ++y) {
        const bool in_window = y >= window.first_row && y <= window.last_row;
        const auto& expected = in_window ? whole : white;
        for (int x = 0; x < Picture::kWidth; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * Picture::kWidth + x;
            if (words[at] != expected[at]) {
                ADD_FAILURE() << "line (" << line.from.x << ", " << line.from.y << ") to (" << line.to.x
                              << ", " << line.to.y << ") width " << line.width << ", rows "
                              << window.first_row << ".." << window.last_row << ": pixel (" << x << ", " << y
                              << ") differs";
                return;
            }
        }
    }
}

std::int32_t random_coordinate(std::mt19937& random)
{
    switch (random() % 4) {
    case 0: return std::uniform_int_distribution<std::int32_t>(-50, 750)(random);
    case 1: return std::uniform_int_distribution<std::int32_t>(-5000, 5000)(random);
    case 2: return std::uniform_int_distribution<std::int32_t>(kMin, kMax)(random);
    default: return random() % 2 ? kMin : kMax;
    }
}

std::int32_t random_width(std::mt19937& random)
{
    switch (random() % 4) {
    case 0: return static_cast<std::int32_t>(random() % 2);
    case 1:
    case 2: return std::uniform_int_distribution<std::int32_t>(2, 40)(random);
    default: return random() % 2 ? 1'000'000 : kMax;
    }
}

Window random_window(std::mt19937& random)
{
    const int first = std::uniform_int_distribution(-20, Picture::kHeight + 20)(random);
    const int height = std::uniform_int_distribution(0, 350)(random);
    return {first, first + height - 1};
}

TEST(RowWindow, RandomLinesInRandomWindowsAreTheWholeLineCutToTheRows)
{
    std::mt19937 random(20240611);
    for (int i = 0; i < 400; ++i) {
        Line line{{random_coordinate(random), random_coordinate(random)}, {}, random_width(random)};
        // Many ends near the start, so that short and zero-length lines come up.
        const std::int32_t step = line.from.x == kMax ? 0 : static_cast<std::int32_t>(random() % 2);
        line.to = random() % 4 == 0 ? Point{line.from.x + step, line.from.y}
                                    : Point{random_coordinate(random), random_coordinate(random)};
        const std::vector<std::uint32_t> whole = whole_line(line);
        for (int w = 0; w < 3; ++w)
            expect_window_of(line, whole, random_window(random));
    }
}

// Windows that meet a line at its ends, at single rows and at the picture's
// edges, where an off-by-one would show.
TEST(RowWindow, WindowsAtTheLinesEndsAndThePicturesEdges)
{
    const std::vector<Line> lines = {
        {{10, 100}, {690, 300}, 1},    {{10, 100}, {690, 300}, 2},    {{10, 100}, {690, 300}, 3},
        {{350, -40}, {360, 740}, 0},   {{350, -40}, {360, 740}, 8},   {{-100, 200}, {800, 200}, 1},
        {{-100, 200}, {800, 200}, 6},  {{300, 300}, {300, 300}, 9},   {{300, 300}, {300, 300}, 1},
        {{5, 5}, {694, 694}, 1},       {{694, 5}, {5, 694}, 40},      {{kMin, kMin}, {kMax, kMax}, 1},
        {{kMin, 350}, {kMax, 351}, 3}, {{350, kMin}, {351, kMax}, 1}, {{-3, 698}, {703, 1}, 2},
    };
    const std::vector<Window> windows = {{0, 0},     {0, 699}, {699, 699}, {100, 100}, {99, 101},  {300, 300},
                                         {200, 200}, {-10, 5}, {690, 900}, {349, 350}, {101, 299}, {5, 4}};
    for (const Line& line : lines) {
        const std::vector<std::uint32_t> whole = whole_line(line);
        for (const Window& window : windows)
            expect_window_of(line, whole, window);
    }
}

// Bands that cover the picture, each drawing every line in order, give the
// picture line_to gives, overlaps between lines included.
TEST(RowWindow, BandsDrawnOneAfterAnotherMakeThePicture)
{
    std::mt19937 random(7);
    std::vector<std::pair<Line, Color>> lines;
    for (int i = 0; i < 60; ++i) {
        const Line line{{std::uniform_int_distribution(-100, 800)(random),
                         std::uniform_int_distribution(-100, 800)(random)},
                        {std::uniform_int_distribution(-100, 800)(random),
                         std::uniform_int_distribution(-100, 800)(random)},
                        std::uniform_int_distribution(0, 30)(random)};
        lines.emplace_back(line, static_cast<Color>(random() & 0xFFFFFF));
    }
    Picture drawn = blank();
    for (const auto& [line, color] : lines) {
        drawn.set_width(line.width);
        drawn.set_color(color);
        drawn.move_to(line.from.x, line.from.y);
        drawn.line_to(line.to.x, line.to.y);
    }
    Picture banded = blank();
    const std::vector<Window> bands = {{400, 699}, {0, 232}, {233, 233}, {234, 399}};
    for (const Window& band : bands) {
        for (const auto& [line, color] : lines) {
            draw_in_rows(banded, {line.from, line.to, {PenStyle::solid, line.width, color}}, band);
        }
    }
    EXPECT_TRUE(std::equal(drawn.pixels().begin(), drawn.pixels().end(), banded.pixels().begin()));
}

TEST(RowWindow, AClearPenDrawsNothing)
{
    Picture picture = blank();
    draw_in_rows(picture, {{0, 0}, {699, 699}, {PenStyle::clear, 5, kBlack}}, {0, 699});
    for (const std::uint32_t word : picture.pixels())
        ASSERT_EQ(word, 0xFFFFFFFFu);
}

}  // namespace
}  // namespace zelva::picture

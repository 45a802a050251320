// The trace's words for each canvas call, as zelva-render --trace prints
// them, at the ends of their ranges.

#include "turtle/canvas_trace.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace zelva::turtle {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(CanvasTrace, NamesTheCallAndItsArguments)
{
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {style_call(PenStyle::solid), "style solid"},
        {style_call(PenStyle::clear), "style clear"},
        {width_call(1), "width 1"},
        {width_call(kMax), "width 2147483647"},
        {move_call(350, 350), "moveto 350 350"},
        {move_call(kMin, kMax), "moveto -2147483648 2147483647"},
        {line_call(-1, 0), "lineto -1 0"},
        {line_call(kMax, kMin), "lineto 2147483647 -2147483648"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, c.expected);
}

// Always eight digits, upper case, whatever the value.
TEST(CanvasTrace, GivesTheColourAsEightUpperCaseHexDigits)
{
    EXPECT_EQ(color_call(0x00000000), "color 0x00000000");
    EXPECT_EQ(color_call(0x000000FF), "color 0x000000FF");
    EXPECT_EQ(color_call(0x00ABCDEF), "color 0x00ABCDEF");
    EXPECT_EQ(color_call(0xFFFFFFFF), "color 0xFFFFFFFF");
}

}  // namespace
}  // namespace zelva::turtle

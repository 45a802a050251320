// The naming rule of turtle/colour_name.h, case by case: each name worked
// out from the parts by the rule, at its edges too.

#include "turtle/colour_name.h"

#include "support/named_case.h"

#include <gtest/gtest.h>

namespace zelva::turtle {
namespace {

using test_support::PrintTo;

struct Named {
    const char* name;
    int red;
    int green;
    int blue;
    const char* words;
};

Color color_of(const Named& named)
{
    return static_cast<Color>(named.red + 256 * named.green + 65536 * named.blue);
}

class ColourName : public ::testing::TestWithParam<Named> {};

TEST_P(ColourName, FollowsTheRule)
{
    EXPECT_EQ(colour_name(color_of(GetParam())), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ColourName,
    ::testing::Values(
        // Too dark for any hue: the strongest part below 40.
        Named{"Black", 0, 0, 0, "black"}, Named{"DarkestRed", 39, 0, 0, "black"},
        Named{"DarkRedFrom40", 40, 0, 0, "dark red"},
        // Next to no hue: greys by the strongest part.
        Named{"DarkGrey", 60, 60, 60, "dark grey"}, Named{"Grey", 128, 128, 128, "grey"},
        Named{"LightGrey", 200, 200, 200, "light grey"}, Named{"White", 255, 255, 255, "white"},
        Named{"JustGrey", 200, 161, 161, "light grey"}, Named{"JustHue", 200, 160, 160, "pink"},
        // The twelve hues at full strength.
        Named{"Red", 255, 0, 0, "red"}, Named{"Orange", 255, 128, 0, "orange"},
        Named{"Yellow", 255, 255, 0, "yellow"}, Named{"YellowGreen", 128, 255, 0, "yellow-green"},
        Named{"Green", 0, 255, 0, "green"}, Named{"SeaGreen", 0, 255, 128, "sea green"},
        Named{"Cyan", 0, 255, 255, "cyan"}, Named{"SkyBlue", 0, 128, 255, "sky blue"},
        Named{"Blue", 0, 0, 255, "blue"}, Named{"Violet", 128, 0, 255, "violet"},
        Named{"Magenta", 255, 0, 255, "magenta"}, Named{"Rose", 255, 0, 128, "rose"},
        // A hue of exactly 15 degrees lies halfway: it takes the second.
        Named{"JustRed", 240, 59, 0, "red"}, Named{"HalfwayIsOrange", 240, 60, 0, "orange"},
        // Dark below 176, with the names dark hues have of their own.
        Named{"DarkBlue", 0, 0, 175, "dark blue"}, Named{"BlueFrom176", 0, 0, 176, "blue"},
        Named{"DarkGreen", 0, 128, 0, "dark green"}, Named{"Brown", 128, 64, 0, "brown"},
        Named{"Olive", 128, 128, 0, "olive"}, Named{"Teal", 0, 128, 128, "teal"},
        Named{"Purple", 128, 0, 128, "purple"},
        // Light when the weakest part is above half the strongest.
        Named{"Pink", 255, 128, 128, "pink"}, Named{"LightBlue", 128, 128, 255, "light blue"},
        Named{"NotYetLight", 254, 127, 127, "red"}, Named{"GreyishRed", 150, 100, 90, "greyish red"}),
    [](const auto& info) { return info.param.name; });

TEST(ColourHex, IsRedGreenBlueInLowerCase)
{
    EXPECT_EQ(colour_hex(0x00A00000), "#0000a0");
    EXPECT_EQ(colour_hex(0x008000FF), "#ff0080");
    EXPECT_EQ(colour_hex(0x00FFFFFF), "#ffffff");
}

}  // namespace
}  // namespace zelva::turtle

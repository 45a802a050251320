/*
 * Names a colour in plain words and writes it as hex. colour_name splits off black and the greys
 * first, then finds one of twelve hues and qualifies it by how strong the strongest part is and
 * how near the weakest comes to it.
 */
#include "turtle/colour_name.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace zelva::turtle {
namespace {

struct Parts {
    int red;
    int green;
    int blue;
};

// Red sits in the lowest byte, blue in the third.
Parts parts_of(Color color)
{
    return {static_cast<int>(color & 0xFFu), static_cast<int>(color >> 8 & 0xFFu),
            static_cast<int>(color >> 16 & 0xFFu)};
}

constexpr std::array<const char*, 12> kHues
    = {"red",  "orange",   "yellow", "yellow-green", "green",   "sea green",
       "cyan", "sky blue", "blue",   "violet",       "magenta", "rose"};
// Positions in kHues; they must move with its order, which is steps of 30 degrees from red.
constexpr std::size_t kRed = 0;
constexpr std::size_t kOrange = 1;
constexpr std::size_t kYellow = 2;
constexpr std::size_t kCyan = 6;
constexpr std::size_t kMagenta = 10;

std::string grey_name(int strongest)
{
    if (strongest < 96) return "dark grey";
    if (strongest < 176) return "grey";
    if (strongest < 224) return "light grey";
    return "white";
}

// The hue's twelfth, from the hue in degrees (60 (second - third) / chroma
// past the strongest part's 0, 120 or 240): the nearest multiple of 30,
// rounding halves up, is floor((2 hue + 30) / 60), computed over the
// chroma without rounding on the way. The hue lies above -60, so twelve
// twelfths more keep the division's numerator positive.
std::size_t hue_twelfth(const Parts& parts, int strongest, int chroma)
{
    int base = 0;
    int difference = 0;
    if (strongest == parts.red) {
        difference = parts.green - parts.blue;
    } else if (strongest == parts.green) {
        base = 120;
        difference = parts.blue - parts.red;
    } else {
        base = 240;
        difference = parts.red - parts.green;
    }
    // Parts 255, 165, 0 give (120 * 165 + 750 * 255) / (60 * 255) = 13, and 13 % 12 = 1, orange.
    const int numerator = 120 * difference + (2 * base + 30 + 720) * chroma;
    return static_cast<std::size_t>(numerator / (60 * chroma) % 12);
}

std::string hue_name(std::size_t hue, bool dark, bool light)
{
    const std::string name = kHues[hue];
    // Parts 120, 70, 70 are both dark and light: greyish red.
    if (dark && light) return "greyish " + name;
    if (dark) {
        if (hue == kOrange) return "brown";
        if (hue == kYellow) return "olive";
        if (hue == kCyan) return "teal";
        if (hue == kMagenta) return "purple";
        return "dark " + name;
    }
    if (light) return hue == kRed ? "pink" : "light " + name;
    return name;
}

}  // namespace

std::string colour_name(Color color)
{
    const Parts parts = parts_of(color);
    const int strongest = std::max({parts.red, parts.green, parts.blue});
    const int weakest = std::min({parts.red, parts.green, parts.blue});
    if (strongest < 40) return "black";
    // A weakest part above four fifths of the strongest makes a grey. Equal parts end here too, so
    // the chroma passed below, which hue_twelfth divides by, is never zero.
    if (5 * weakest > 4 * strongest) return grey_name(strongest);
    const std::size_t hue = hue_twelfth(parts, strongest, strongest - weakest);
    return hue_name(hue, strongest<176, 2 * weakest> strongest);
}

std::string colour_hex(Color color)
{
    const Parts parts = parts_of(color);
    char text[8];
    // Seven characters and the end mark fill text exactly.
    std::snprintf(text, sizeof text, "#%02x%02x%02x", parts.red, parts.green, parts.blue);
    return text;
}

}  // namespace zelva::turtle

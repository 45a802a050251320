#pragma once
// The pen of the picture's drawing surface and the colour value it draws with.

#include <cstdint>

namespace zelva::picture {

// 0x00BBGGRR: red in the lowest byte, the top byte zero.
using TColor = std::uint32_t;
inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clWhite = 0x00FFFFFF;

enum class TPenStyle { psSolid, psClear };

// The only mode there is: the pen's colour replaces the pixel's colour.
enum class TPenMode { pmCopy };

struct Pen {
    TPenStyle style = TPenStyle::psSolid;
    std::int32_t width = 1;  // never negative; 0 and 1 both draw one pixel wide
    TColor color = clBlack;
    TPenMode mode = TPenMode::pmCopy;
};

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

}  // namespace zelva::picture

#pragma once
// The pen a picture draws with: whether it draws, how wide and in which
// colour. Its colour always replaces the pixel's colour: there is no other
// mode.

#include "base/color.h"
#include "base/pen_style.h"

#include <cstdint>

namespace zelva {

struct Pen {
    PenStyle style = PenStyle::solid;
    std::int32_t width = 1;  // never negative
    Color color = kBlack;
    friend bool operator==(const Pen&, const Pen&) = default;
};

// The pen once the picture is blanked, at start-up or by Clear: solid,
// width 0, black (start-up leaves the colour as it was, black in a new
// picture).
inline constexpr Pen kBlankedPen{PenStyle::solid, 0, kBlack};

}  // namespace zelva

#pragma once
// The letters of the legend's words, 5 x 9 pixels each: a row a byte, its
// five lowest bits the pixels from left (bit 4) to right (bit 0). Rows 2 to
// 6 hold the small letters, rows 0 and 1 what rises above them (i, k, l, t)
// and rows 7 and 8 what hangs below (g).

#include <array>
#include <cstdint>
#include <optional>

namespace zelva::run {

using Glyph = std::array<std::uint8_t, 9>;

inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 9;

// None for a letter the legend does not use; a blank is a glyph of no pixels.
inline std::optional<Glyph> glyph(char letter)
{
    switch (letter) {
    case ' ': return Glyph{};
    case 'a': return Glyph{0b00000, 0b00000, 0b01110, 0b00001, 0b01111, 0b10001, 0b01111, 0b00000, 0b00000};
    case 'c': return Glyph{0b00000, 0b00000, 0b01110, 0b10000, 0b10000, 0b10001, 0b01110, 0b00000, 0b00000};
    case 'e': return Glyph{0b00000, 0b00000, 0b01110, 0b10001, 0b11111, 0b10000, 0b01110, 0b00000, 0b00000};
    case 'g': return Glyph{0b00000, 0b00000, 0b01111, 0b10001, 0b10001, 0b10001, 0b01111, 0b00001, 0b01110};
    case 'i': return Glyph{0b00100, 0b00000, 0b01100, 0b00100, 0b00100, 0b00100, 0b01110, 0b00000, 0b00000};
    case 'k': return Glyph{0b10000, 0b10000, 0b10010, 0b10100, 0b11000, 0b10100, 0b10010, 0b00000, 0b00000};
    case 'l': return Glyph{0b01100, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110, 0b00000, 0b00000};
    case 'm': return Glyph{0b00000, 0b00000, 0b11010, 0b10101, 0b10101, 0b10001, 0b10001, 0b00000, 0b00000};
    case 'n': return Glyph{0b00000, 0b00000, 0b10110, 0b11001, 0b10001, 0b10001, 0b10001, 0b00000, 0b00000};
    case 'o': return Glyph{0b00000, 0b00000, 0b01110, 0b10001, 0b10001, 0b10001, 0b01110, 0b00000, 0b00000};
    case 'r': return Glyph{0b00000, 0b00000, 0b10110, 0b11001, 0b10000, 0b10000, 0b10000, 0b00000, 0b00000};
    case 's': return Glyph{0b00000, 0b00000, 0b01111, 0b10000, 0b01110, 0b00001, 0b11110, 0b00000, 0b00000};
    case 't': return Glyph{0b01000, 0b01000, 0b11110, 0b01000, 0b01000, 0b01001, 0b00110, 0b00000, 0b00000};
    case 'u': return Glyph{0b00000, 0b00000, 0b10001, 0b10001, 0b10001, 0b10011, 0b01101, 0b00000, 0b00000};
    case 'w': return Glyph{0b00000, 0b00000, 0b10001, 0b10001, 0b10101, 0b10101, 0b01010, 0b00000, 0b00000};
    case 'x': return Glyph{0b00000, 0b00000, 0b10001, 0b01010, 0b00100, 0b01010, 0b10001, 0b00000, 0b00000};
    default: return std::nullopt;
    }
}

}  // namespace zelva::run

#pragma once
// Reading pixels out of a 700 x 700 32-bit BMP file's bytes, by the format's
// own facts rather than the encoder's code: a 54-byte header, then the rows
// bottom first, 2800 bytes each, every pixel as blue, green, red, 0.

#include <cstddef>
#include <cstdint>

namespace zelva::test_support {

inline constexpr std::size_t kBmpHeaderBytes = 54;
inline constexpr int kBmpSide = 700;

// Where the four bytes of picture pixel (x, y), counted from the top, start.
constexpr std::size_t bmp_pixel_offset(int x, int y)
{
    const auto row_from_bottom = static_cast<std::size_t>(kBmpSide - 1 - y);
    return kBmpHeaderBytes + (row_from_bottom * kBmpSide + static_cast<std::size_t>(x)) * 4;
}

// The pixel (x, y) as 0xRRGGBB; `bmp` is a std::string or a byte vector.
template <typename Bytes>
std::uint32_t bmp_rgb_at(const Bytes& bmp, int x, int y)
{
    const std::size_t at = bmp_pixel_offset(x, y);
    const auto byte = [&](std::size_t i) { return std::uint32_t{static_cast<unsigned char>(bmp[at + i])}; };
    return byte(2) << 16 | byte(1) << 8 | byte(0);
}

}  // namespace zelva::test_support

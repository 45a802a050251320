#pragma once
// Encodes pixel values as a 32-bit Windows bitmap (BMP) file.
//
// The file: a 14-byte file header ("BM", the total file size, two reserved
// words of zero, the offset 54 of the pixel data), a 40-byte
// BITMAPINFOHEADER (the width, the height as a positive number so the rows
// are stored bottom row first, 1 plane, 32 bits per pixel, compression 0 =
// BI_RGB, the image size in bytes, both resolutions 0, colours used 0,
// important colours 0), no colour table, then the rows with each pixel stored
// as blue, green, red, 0, and nothing after them. All numbers are
// little-endian. A 700 x 700 picture gives rows of 2800 bytes and a file of
// 1,960,054 bytes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zelva::picture {

inline constexpr std::size_t kBmpFileHeaderSize = 14;
inline constexpr std::size_t kBmpInfoHeaderSize = 40;
inline constexpr std::size_t kBmpPixelDataOffset = kBmpFileHeaderSize + kBmpInfoHeaderSize;
inline constexpr std::size_t kBmpBytesPerPixel = 4;

constexpr std::size_t bmp_file_size(int width, int height)
{
    return kBmpPixelDataOffset
        + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kBmpBytesPerPixel;
}

static_assert(kBmpPixelDataOffset == 54);
static_assert(bmp_file_size(700, 700) == 1'960'054);

// `pixels` holds height rows from the top, width values each, every value
// 0x??RRGGBB (the top byte is not stored).
std::vector<unsigned char> encode_bmp(std::span<const std::uint32_t> pixels, int width, int height);

}  // namespace zelva::picture

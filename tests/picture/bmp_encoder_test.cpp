#include "picture/bmp_writer.h"
#include "picture/picture.h"
#include "support/bmp_pixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace zelva::picture {
namespace {

constexpr Color kRed = 0x0000FF;
constexpr Color kGreen = 0x00FF00;

std::vector<unsigned char> encode(const Picture& picture)
{
    return encode_bmp(picture.pixels(), Picture::kWidth, Picture::kHeight);
}

void set_pixel(Picture& picture, int x, int y, Color color)
{
    picture.set_color(color);
    picture.move_to(x, y);
    picture.line_to(x + 1, y);
}

// The four stored bytes of picture pixel (x, y): rows bottom first.
std::vector<unsigned char> stored_pixel(const std::vector<unsigned char>& bytes, int x, int y)
{
    const std::size_t at = test_support::bmp_pixel_offset(x, y);
    return {bytes.begin() + static_cast<std::ptrdiff_t>(at),
            bytes.begin() + static_cast<std::ptrdiff_t>(at + 4)};
}

TEST(BmpEncoder, HeadersAreByteExact)
{
    const std::vector<unsigned char> bytes = encode(Picture());
    const std::vector<unsigned char> expected = {
        'B',  'M',  0x76, 0xE8, 0x1D, 0x00,  // file size 1,960,054
        0,    0,    0,    0,  // reserved
        54,   0,    0,    0,  // pixel data offset
        40,   0,    0,    0,  // info header size
        0xBC, 0x02, 0,    0,  // width 700
        0xBC, 0x02, 0,    0,  // height +700: bottom row first
        1,    0,  // planes
        32,   0,  // bits per pixel
        0,    0,    0,    0,  // no compression
        0x40, 0xE8, 0x1D, 0x00,  // image size 1,960,000
        0,    0,    0,    0,  // horizontal resolution
        0,    0,    0,    0,  // vertical resolution
        0,    0,    0,    0,  // colours used
        0,    0,    0,    0,  // important colours
    };
    ASSERT_EQ(bytes.size(), 1'960'054u);
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 54), expected);
}

TEST(BmpEncoder, StoresRowsBottomFirstAsBlueGreenRedZero)
{
    Picture picture;
    set_pixel(picture, 0, 699, kRed);
    set_pixel(picture, 1, 699, kGreen);
    set_pixel(picture, 699, 0, kRed);
    set_pixel(picture, 5, 300, 0x00123456);
    const std::vector<unsigned char> bytes = encode(picture);

    // The first stored pixels are the picture's row 699.
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 54, bytes.begin() + 66),
              (std::vector<unsigned char>{0, 0, 255, 0, 0, 255, 0, 0, 255, 255, 255, 0}));
    // The last stored pixel is the top right one.
    EXPECT_EQ(std::vector<unsigned char>(bytes.end() - 4, bytes.end()),
              (std::vector<unsigned char>{0, 0, 255, 0}));
    EXPECT_EQ(stored_pixel(bytes, 5, 300), (std::vector<unsigned char>{0x12, 0x34, 0x56, 0}));
    EXPECT_EQ(stored_pixel(bytes, 6, 300), (std::vector<unsigned char>{255, 255, 255, 0}));
}

}  // namespace
}  // namespace zelva::picture

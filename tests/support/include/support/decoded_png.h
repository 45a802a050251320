#pragma once
// Reads a PNG file back through libpng's simplified reading interface, a
// path of libpng that the renderer's writer does not take.

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zelva::test_support {

struct DecodedPng {
    std::string error;  // libpng's message; empty when the file was read
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;  // red, green, blue for each pixel, rows from the top

    // The pixel as 0xRRGGBB.
    std::uint32_t rgb_at(int x, int y) const
    {
        const unsigned char* pixel = rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3;
        return std::uint32_t{pixel[0]} << 16 | std::uint32_t{pixel[1]} << 8 | pixel[2];
    }
};

inline DecodedPng decode_png(const std::string& path)
{
    DecodedPng decoded;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        decoded.error = image.message;
        return decoded;
    }
    image.format = PNG_FORMAT_RGB;
    decoded.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, decoded.rgb.data(), 0, nullptr)) {
        decoded.error = image.message;
        png_image_free(&image);
        return decoded;
    }
    decoded.width = static_cast<int>(image.width);
    decoded.height = static_cast<int>(image.height);
    return decoded;
}

}  // namespace zelva::test_support

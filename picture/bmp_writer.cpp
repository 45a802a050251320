/*
 * Builds the file in one buffer allocated at its final size. A single cursor runs through it: file
 * header, info header and pixel rows go through the same writer in that order, so each part starts
 * where the previous one ended. The size computed up front must equal what these steps emit, which
 * the closing assert compares.
 */
#include "picture/bmp_writer.h"

#include <cassert>

namespace zelva::picture {
namespace {

// Advances a borrowed pointer, so the caller must provide room for every byte.
class LittleEndianWriter {
public:
    explicit LittleEndianWriter(unsigned char* out) : out_(out) {}

    void u8(unsigned value) { *out_++ = static_cast<unsigned char>(value); }

    void u16(std::uint16_t value)
    {
        u8(value & 0xFFu);
        u8(value >> 8);
    }

    // Low half first, whatever the host's byte order: 54 goes out as 36 00 00 00 in hex.
    void u32(std::uint32_t value)
    {
        u16(static_cast<std::uint16_t>(value & 0xFFFFu));
        u16(static_cast<std::uint16_t>(value >> 16));
    }

    unsigned char* position() const { return out_; }

private:
    unsigned char* out_;
};

void write_file_header(LittleEndianWriter& out, std::uint32_t file_size)
{
    out.u8('B');
    out.u8('M');
    out.u32(file_size);  // bfSize
    out.u16(0);  // bfReserved1
    out.u16(0);  // bfReserved2
    out.u32(kBmpPixelDataOffset);  // bfOffBits
}

void write_info_header(LittleEndianWriter& out, int width, int height, std::uint32_t image_size)
{
    out.u32(kBmpInfoHeaderSize);  // biSize
    out.u32(static_cast<std::uint32_t>(width));  // biWidth
    out.u32(static_cast<std::uint32_t>(height));  // biHeight, positive: bottom row first
    out.u16(1);  // biPlanes
    out.u16(32);  // biBitCount
    out.u32(0);  // biCompression: BI_RGB
    out.u32(image_size);  // biSizeImage
    out.u32(0);  // biXPelsPerMeter
    out.u32(0);  // biYPelsPerMeter
    out.u32(0);  // biClrUsed
    out.u32(0);  // biClrImportant
}

void write_pixels(LittleEndianWriter& out, std::span<const std::uint32_t> pixels, int width, int height)
{
    // Signed y lets the countdown end at -1. Rows need no padding, as four-byte pixels already
    // make each a multiple of four bytes.
    for (int y = height - 1; y >= 0; --y) {
        for (const std::uint32_t pixel : pixels.subspan(static_cast<std::size_t>(y) * width, width)) {
            // The fourth byte has no meaning in the format; zero keeps files reproducible.
            out.u32(pixel & 0x00FFFFFFu);
        }
    }
}

}  // namespace

std::vector<unsigned char> encode_bmp(std::span<const std::uint32_t> pixels, int width, int height)
{
    assert(pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const std::size_t file_size = bmp_file_size(width, height);
    std::vector<unsigned char> bytes(file_size);
    LittleEndianWriter out(bytes.data());
    write_file_header(out, static_cast<std::uint32_t>(file_size));
    // The image size leaves out both headers: 1,960,000 for 700 x 700.
    write_info_header(out, width, height, static_cast<std::uint32_t>(file_size - kBmpPixelDataOffset));
    write_pixels(out, pixels, width, height);
    assert(out.position() == bytes.data() + bytes.size());
    return bytes;
}

}  // namespace zelva::picture

#pragma once
// Encodes pixel words as a PNG file, through libpng.
//
// The file: the 8-byte signature 89 50 4E 47 0D 0A 1A 0A, then chunks, each
// a 4-byte length of its data, a 4-byte type, the data and a CRC-32 of type
// and data; all numbers are big-endian. The first chunk is IHDR with 13 bytes
// of data: the width and the height (4 bytes each), bit depth 8, colour type
// 2 (three bytes a pixel: red, green, blue; no alpha), compression method 0
// (deflate), filter method 0 and interlace method 0 (the rows once, from the
// top). IDAT chunks follow with the zlib stream of the rows, each row led by
// its filter-type byte; the empty IEND chunk ends the file. libpng writes all
// of that; this encoder chooses the header and turns the words into rows.
//
// Failure: libpng's errors (here only running out of memory) come back as
// an empty result; nothing is printed. Turning the words into rows before
// libpng starts may throw std::bad_alloc.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace zelva::render {

// `pixels` holds height rows from the top, width words each, every word
// 0x??RRGGBB (the top byte is not stored); width and height are positive.
std::optional<std::vector<unsigned char>> encode_png(std::span<const std::uint32_t> pixels, int width,
                                                     int height);

}  // namespace zelva::render

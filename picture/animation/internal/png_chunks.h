#pragma once
// The pieces of a PNG file: its signature, its chunks with their CRC-32,
// and its rows of bytes, each led by the filter that makes it smallest.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace zelva::picture {

inline constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// The CRC-32 of ISO 3309 (polynomial 0xEDB88320, reflected), over `bytes`
// after `crc`, the value of those before (0 to start).
std::uint32_t crc32(std::span<const unsigned char> bytes, std::uint32_t crc = 0);

// Appends the chunk `type` (four letters) holding `data`.
void append_chunk(std::vector<unsigned char>& out, std::string_view type,
                  std::span<const unsigned char> data);

void put_u32(std::vector<unsigned char>& out, std::uint32_t value);
void put_u16(std::vector<unsigned char>& out, std::uint16_t value);

// `rows` rows of `row_size` bytes each, `pixel_size` bytes a pixel, each
// row led by its filter byte and filtered by it (PNG filter method 0).
std::vector<unsigned char> filtered_rows(std::span<const unsigned char> rows, std::size_t row_size,
                                         int pixel_size);

}  // namespace zelva::picture

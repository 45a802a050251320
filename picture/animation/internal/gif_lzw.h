#pragma once
// GIF's variable-length LZW (GIF89a, Appendix F) for colour indices of up
// to 8 bits: a minimum code size of 8, so the clear code is 256 and the
// end code 257; codes start at 9 bits and grow to 12, and the table starts
// again with a clear code once code 4095 is taken. The codes are packed from
// each byte's lowest bit up, and cut into sub-blocks of at most 255 bytes,
// each led by its size; an empty sub-block ends the data.

#include <cstdint>
#include <span>
#include <vector>

namespace zelva::picture {

inline constexpr int kGifMinimumCodeSize = 8;

// Appends the minimum code size byte, then the sub-blocks of `indices`.
void append_gif_lzw(std::vector<unsigned char>& out, std::span<const std::uint8_t> indices);

}  // namespace zelva::picture

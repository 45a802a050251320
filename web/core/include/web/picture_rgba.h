#pragma once
// The picture's pixel words as the bytes of a browser's ImageData: red,
// green, blue, alpha 255 for every pixel (or 0, for ink alone), row by row
// from the top.

#include <cstdint>
#include <span>

namespace zelva::web {

// `rgba` has room for four bytes per word.
void copy_as_rgba(std::span<const std::uint32_t> pixels, std::uint8_t* rgba);
// The same with the white pixels transparent (alpha 0), for ink laid over
// another picture.
void copy_ink_as_rgba(std::span<const std::uint32_t> pixels, std::uint8_t* rgba);

}  // namespace zelva::web

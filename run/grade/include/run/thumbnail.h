#pragma once
// A picture's thumbnail, a quarter as wide and high, each pixel of which is
// the pixel of its 4 x 4 block that stands out most from white (the
// darkest), so that a line one pixel wide still shows. Pixels are
// 0x??RRGGBB, as picture::Picture holds them.

#include "base/defaults.h"

#include <cstdint>
#include <span>
#include <vector>

namespace zelva::grade {

inline constexpr int kThumbnailScale = 4;
inline constexpr int kThumbnailSize = kPictureWidth / kThumbnailScale;

// kThumbnailSize x kThumbnailSize pixels, from 700 x 700.
std::vector<std::uint32_t> thumbnail(std::span<const std::uint32_t> picture);

}  // namespace zelva::grade

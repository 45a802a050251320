#include "web/picture_rgba.h"

#include "base/color.h"

#include <cstring>

namespace zelva::web {
namespace {

template <bool InkOnly>
void copy(std::span<const std::uint32_t> pixels, std::uint8_t* rgba)
{
    // A pixel is 0x??RRGGBB; ImageData wants the bytes R, G, B, A, which a
    // little-endian store (WebAssembly is little-endian) of 0xAABBGGRR gives.
    for (const std::uint32_t pixel : pixels) {
        const bool opaque = !InkOnly || (pixel & 0xFFFFFFu) != kWhite;
        const std::uint32_t swapped
            = (opaque ? 0xFF000000u : 0u) | (pixel & 0xFFu) << 16 | (pixel & 0xFF00u) | (pixel >> 16 & 0xFFu);
        std::memcpy(rgba, &swapped, 4);
        rgba += 4;
    }
}

}  // namespace

void copy_as_rgba(std::span<const std::uint32_t> pixels, std::uint8_t* rgba)
{
    copy<false>(pixels, rgba);
}

void copy_ink_as_rgba(std::span<const std::uint32_t> pixels, std::uint8_t* rgba)
{
    copy<true>(pixels, rgba);
}

}  // namespace zelva::web

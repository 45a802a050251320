/*
 * Shrinks a picture by keeping the darkest pixel of each block, where averaging would fade a thin
 * line towards white.
 */
#include "run/thumbnail.h"

namespace zelva::grade {
namespace {

// How far a pixel 0x??RRGGBB stands from white: the less red, green and
// blue together, the more.
int lightness(std::uint32_t pixel)
{
    // The channels weigh the same and the top byte is ignored: white is 765, pure red and pure
    // blue are both 255.
    return static_cast<int>((pixel >> 16 & 0xFF) + (pixel >> 8 & 0xFF) + (pixel & 0xFF));
}

}  // namespace

std::vector<std::uint32_t> thumbnail(std::span<const std::uint32_t> picture)
{
    std::vector<std::uint32_t> small(static_cast<std::size_t>(kThumbnailSize) * kThumbnailSize);
    for (int y = 0; y < kThumbnailSize; ++y) {
        for (int x = 0; x < kThumbnailSize; ++x) {
            // Thumbnail pixel (10, 2) starts at column 40, row 8. The span must hold the whole
            // picture, as indexing it checks nothing.
            std::uint32_t darkest = picture[static_cast<std::size_t>(y * kThumbnailScale) * kPictureWidth
                                            + x * kThumbnailScale];
            for (int dy = 0; dy < kThumbnailScale; ++dy) {
                for (int dx = 0; dx < kThumbnailScale; ++dx) {
                    const std::uint32_t pixel
                        = picture[static_cast<std::size_t>(y * kThumbnailScale + dy) * kPictureWidth
                                  + x * kThumbnailScale + dx];
                    // On a tie the earlier pixel stays, row by row from the top left.
                    if (lightness(pixel) < lightness(darkest)) darkest = pixel;
                }
            }
            small[static_cast<std::size_t>(y) * kThumbnailSize + x] = darkest;
        }
    }
    return small;
}

}  // namespace zelva::grade

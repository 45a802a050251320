/*
 * Finds the area of a picture that differs from a kept copy, then copies just that area's rows
 * into it, so that the next call compares with what this one saw.
 */
#include "web/picture_changes.h"

#include <algorithm>

namespace zelva::web {

PixelArea PictureChanges::take(std::span<const std::uint32_t> pixels)
{
    // With no copy yet, the whole picture counts as changed.
    if (shown_.empty()) {
        shown_.assign(pixels.begin(), pixels.end());
        return {0, 0, width_, height_};
    }
    const PixelArea changed = picture::changed_area<std::uint32_t>(shown_, pixels, width_, height_);
    for (int y = changed.y; y < changed.y + changed.height; ++y) {
        const std::size_t start = static_cast<std::size_t>(y) * width_ + changed.x;
        std::copy_n(pixels.data() + start, changed.width, shown_.data() + start);
    }
    return changed;
}

}  // namespace zelva::web

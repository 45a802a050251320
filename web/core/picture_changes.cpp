#include "web/picture_changes.h"

#include <algorithm>

namespace zelva::web {

PixelArea PictureChanges::take(std::span<const std::uint32_t> pixels)
{
    if (shown_.empty()) {
        shown_.assign(pixels.begin(), pixels.end());
        return {0, 0, width_, height_};
    }
    int left = width_;
    int right = -1;
    int top = height_;
    int bottom = -1;
    for (int y = 0; y < height_; ++y) {
        const std::uint32_t* now = pixels.data() + static_cast<std::size_t>(y) * width_;
        std::uint32_t* shown = shown_.data() + static_cast<std::size_t>(y) * width_;
        const auto [first, shown_first] = std::mismatch(now, now + width_, shown);
        if (first == now + width_) continue;
        int last = width_ - 1;
        while (now[last] == shown[last])
            --last;
        left = std::min(left, static_cast<int>(first - now));
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
        std::copy(first, now + last + 1, shown_first);
    }
    if (bottom < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace zelva::web

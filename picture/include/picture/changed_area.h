#pragma once
// Where a picture differs from an earlier one: the part an animation file
// encodes again for a frame, and the part the page shows again.

#include <cstddef>
#include <cstring>
#include <span>

namespace zelva::picture {

// Pixels x..x + width - 1 of rows y..y + height - 1.
struct PixelArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool empty() const { return width == 0 || height == 0; }
    friend bool operator==(const PixelArea&, const PixelArea&) = default;
};

// The smallest area that holds every pixel at which `before` and `after`
// differ (empty when none does). Both hold height rows of width values
// from the top.
template <typename Value>
PixelArea changed_area(std::span<const Value> before, std::span<const Value> after, int width, int height)
{
    const auto row_changed = [&](int y) {
        const std::size_t start = static_cast<std::size_t>(y) * width;
        return std::memcmp(before.data() + start, after.data() + start, sizeof(Value) * width) != 0;
    };
    int top = 0;
    while (top < height && !row_changed(top))
        ++top;
    if (top == height) return {};
    int bottom = height - 1;
    while (!row_changed(bottom))
        --bottom;
    int left = width;
    int right = -1;
    for (int y = top; y <= bottom; ++y) {
        const Value* old_row = before.data() + static_cast<std::size_t>(y) * width;
        const Value* new_row = after.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < left; ++x) {
            if (old_row[x] != new_row[x]) {
                left = x;
                break;
            }
        }
        for (int x = width - 1; x > right; --x) {
            if (old_row[x] != new_row[x]) {
                right = x;
                break;
            }
        }
    }
    return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace zelva::picture

/*
 * Turns colours into GIF table entries by two rules: a fixed six-level cube, whose entry is
 * computed from the value, and a table filled on first sight through a hash with linear probing.
 */
#include "picture/gif_colours.h"

namespace zelva::picture {
namespace {

constexpr int kLevelStep = 51;
constexpr int kLevels = 6;

int nearest_level(std::uint32_t component)
{
    // Adding half a step rounds to the nearest level: 25 gives 50 / 51 = 0, 26 gives 1 and 255
    // gives 5.
    return static_cast<int>((component + kLevelStep / 2) / kLevelStep);
}

}  // namespace

std::uint8_t reduced_index(std::uint32_t value)
{
    const int red = nearest_level(value >> 16 & 0xFFu);
    const int green = nearest_level(value >> 8 & 0xFFu);
    const int blue = nearest_level(value & 0xFFu);
    return static_cast<std::uint8_t>((red * kLevels + green) * kLevels + blue);
}

std::uint32_t reduced_colour(int index)
{
    const auto level = [](int count) { return static_cast<std::uint32_t>(count * kLevelStep); };
    return level(index / (kLevels * kLevels)) << 16 | level(index / kLevels % kLevels) << 8
        | level(index % kLevels);
}

std::optional<std::uint8_t> ExactColours::index_of(std::uint32_t value)
{
    // With the top byte cleared, no value can equal kFree.
    value &= 0x00FFFFFFu;
    // The product wraps to 32 bits, whose top 9 pick one of 512 slots.
    std::size_t slot = (value * 2654435761u) >> 23;
    // At most 255 slots are ever taken, so the probe meets a free one.
    while (keys_[slot] != kFree) {
        if (keys_[slot] == value) return entries_[slot];
        slot = (slot + 1) % kSlots;
    }
    if (colours_.size() == kMostExactColours) return std::nullopt;
    keys_[slot] = value;
    entries_[slot] = static_cast<std::uint8_t>(colours_.size());
    colours_.push_back(value);
    return entries_[slot];
}

}  // namespace zelva::picture

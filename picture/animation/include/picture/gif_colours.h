#pragma once
// The colours of a GIF animation, which holds at most 256 a frame: one
// table for the whole file, its last entry (255) kept for the pixels a
// frame leaves as they were. An animation whose frames use at most 255
// colours in all keeps them exactly, in the order they first appear (the
// first frame's from the top left, row by row, then each later frame's
// changed pixels likewise). One with more has every colour reduced: each of
// red, green and blue becomes the nearest of the six levels 0, 51, 102,
// 153, 204 and 255, so that the animation uses at most 216 colours, entry
// 36 r + 6 g + b for the levels r, g, b counted from 0. No level is ever
// as near as another, as 51 is odd, so the rule needs no tie-break.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace zelva::picture {

inline constexpr int kMostExactColours = 255;
inline constexpr int kReducedColours = 216;
inline constexpr std::uint8_t kUnchangedIndex = 255;

// The reduced rule, on a value 0x??RRGGBB: its entry, and the entry's
// colour as 0x00RRGGBB.
std::uint8_t reduced_index(std::uint32_t value);
std::uint32_t reduced_colour(int index);

// The exact table, filled as colours first appear.
class ExactColours {
public:
    // The entry of `value`'s low 24 bits, made when it is new; none once
    // 255 entries are taken and `value` is not among them.
    std::optional<std::uint8_t> index_of(std::uint32_t value);

    // The colours in entry order, as 0x00RRGGBB.
    const std::vector<std::uint32_t>& colours() const { return colours_; }

private:
    static constexpr std::size_t kSlots = 512;
    static constexpr std::uint32_t kFree = 0xFF000000u;

    std::array<std::uint32_t, kSlots> keys_ = make_free();
    std::array<std::uint8_t, kSlots> entries_{};
    std::vector<std::uint32_t> colours_;

    static std::array<std::uint32_t, kSlots> make_free()
    {
        std::array<std::uint32_t, kSlots> keys{};
        keys.fill(kFree);
        return keys;
    }
};

}  // namespace zelva::picture

#pragma once
// The colour the pen draws with.

#include <cstdint>

namespace zelva {

// 0x00BBGGRR: red in the lowest byte, green in the next, blue in the third,
// the top byte zero.
using Color = std::uint32_t;

inline constexpr Color kBlack = 0x00000000;
inline constexpr Color kWhite = 0x00FFFFFF;

}  // namespace zelva

#pragma once
// The picture of what differs between a target's picture and an attempt's:
// the target's ink faint, in one light grey whatever its colours, and over
// it each pixel that differs in the colour of how it differs, from the
// Okabe-Ito palette, which people with the common colour-vision
// deficiencies (red-green, either kind) tell apart, also from the grey:
// missing ink (the target's, where the attempt has none) vermillion, extra
// ink (the attempt's, where the target has none) blue, ink of the wrong
// colour bluish green. Pixels are 0xFFRRGGBB, as picture::Picture holds them.
//
// The legend goes in a strip below the picture, as wide as it: a grey rule
// along its top, then from the left one entry after another, each a square
// of its colour outlined in grey and its name in black: "target", "missing
// ink", "extra ink", "wrong colour".

#include "base/defaults.h"

#include <cstdint>
#include <span>
#include <vector>

namespace zelva::run {

inline constexpr std::uint32_t kFaintTarget = 0xFFD9D9D9;
inline constexpr std::uint32_t kMissingInk = 0xFFD55E00;  // vermillion
inline constexpr std::uint32_t kExtraInk = 0xFF0072B2;  // blue
inline constexpr std::uint32_t kWrongColour = 0xFF009E73;  // bluish green

inline constexpr int kLegendHeight = 40;
inline constexpr int kWithLegendHeight = kPictureHeight + kLegendHeight;

// 700 x 700 pixels, from two pictures' pixels of that size.
std::vector<std::uint32_t> difference_pixels(std::span<const std::uint32_t> target,
                                             std::span<const std::uint32_t> attempt);

// The 700 x 700 pixels `picture` with the legend below: 700 x kWithLegendHeight.
std::vector<std::uint32_t> with_legend(std::span<const std::uint32_t> picture);

}  // namespace zelva::run

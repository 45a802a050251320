#include "picture/turtle_shape.h"

#include "exact/cosine_sine.h"
#include "exact/heading_angle.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zelva::picture {
namespace {

// Lengths are in half pixels; a turned offset in units of 2^-kScaleBits
// half pixels.
constexpr int kScaleBits = 14;
constexpr std::int64_t kScale = std::int64_t{1} << kScaleBits;
constexpr std::uint32_t kOutline = 0xFF1D1D1Du;
constexpr std::uint32_t kHollow = 0xFFFFFFFFu;
// No part reaches farther than this many pixels from the middle.
constexpr int kReach = 18;

struct Ellipse {
    int ahead;  // the middle's offset along the heading, in half pixels
    int aside;  // and to the right of it
    int half_length;  // half axis along the heading
    int half_width;
};

constexpr int kOutlineWidth = 3;
constexpr Ellipse kShell{0, 0, 18, 14};
constexpr std::array<Ellipse, 5> kLimbs = {{
    {25, 0, 7, 7},  // head
    {10, 18, 5, 5},
    {-10, 18, 5, 5},
    {10, -18, 5, 5},
    {-10, -18, 5, 5},
}};

Ellipse grown(Ellipse part)
{
    return {part.ahead, part.aside, part.half_length + kOutlineWidth, part.half_width + kOutlineWidth};
}

// A point relative to the turtle's middle, turned to the heading: along it
// and to its right, in scaled half pixels.
struct Turned {
    std::int64_t ahead;
    std::int64_t aside;
};

bool inside(Ellipse part, Turned point)
{
    const std::int64_t along = point.ahead - part.ahead * kScale;
    const std::int64_t across = point.aside - part.aside * kScale;
    const std::int64_t length = part.half_length;
    const std::int64_t width = part.half_width;
    // (along / length)^2 + (across / width)^2 <= kScale^2, in integers;
    // each term is below 2^50 for the offsets within kReach.
    const auto square = [](std::int64_t value) { return value * value; };
    return square(along) * square(width) + square(across) * square(length)
        <= square(length * width) * square(kScale);
}

// The cosine and sine of the heading, scaled.
struct Turn {
    std::int64_t cosine;
    std::int64_t sine;
};

Turn turn_of(std::int32_t heading)
{
    const std::int32_t degrees = ((heading % 360) + 360) % 360;
    const exact::CosineSine values = exact::cosine_sine(exact::heading_angle(degrees));
    const auto scaled = [](const exact::Extended& value) {
        return static_cast<std::int64_t>(std::llround(exact::to_double(value) * static_cast<double>(kScale)));
    };
    return {scaled(values.cosine), scaled(values.sine)};
}

}  // namespace

void draw_turtle(std::span<std::uint32_t> pixels, int width, int height, const TurtlePose& pose)
{
    const Turn turn = turn_of(pose.heading);
    const std::uint32_t fill = pose.style == PenStyle::solid
        ? 0xFF000000u | (pose.color & 0xFFu) << 16 | (pose.color & 0xFF00u) | (pose.color >> 16 & 0xFFu)
        : kHollow;
    const std::int64_t top = std::max<std::int64_t>(0, pose.y - kReach);
    const std::int64_t bottom = std::min<std::int64_t>(height - 1, pose.y + kReach);
    const std::int64_t left = std::max<std::int64_t>(0, pose.x - kReach);
    const std::int64_t right = std::min<std::int64_t>(width - 1, pose.x + kReach);
    for (std::int64_t y = top; y <= bottom; ++y) {
        for (std::int64_t x = left; x <= right; ++x) {
            // Offsets in half pixels; the screen's y grows downwards, as does
            // a heading's turn to the right.
            const std::int64_t dx = 2 * (x - pose.x);
            const std::int64_t dy = 2 * (y - pose.y);
            const Turned point{dx * turn.cosine + dy * turn.sine, dy * turn.cosine - dx * turn.sine};
            std::uint32_t& pixel = pixels[static_cast<std::size_t>(y * width + x)];
            if (inside(kShell, point)) {
                pixel = fill;
            } else if (inside(grown(kShell), point)) {
                pixel = kOutline;
            } else if (std::any_of(kLimbs.begin(), kLimbs.end(),
                                   [&](Ellipse limb) { return inside(limb, point); })) {
                pixel = fill;
            } else if (std::any_of(kLimbs.begin(), kLimbs.end(),
                                   [&](Ellipse limb) { return inside(grown(limb), point); })) {
                pixel = kOutline;
            }
        }
    }
}

}  // namespace zelva::picture

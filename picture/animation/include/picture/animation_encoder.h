#pragma once
// What every animation format's encoder does: takes whole frames in order,
// each shown for its time, and gives back the file's bytes once all are in.

#include <cstdint>
#include <span>
#include <vector>

namespace zelva::picture {

class AnimationEncoder {
public:
    virtual ~AnimationEncoder() = default;

    // `pixels` holds the encoder's height rows from the top, its width values
    // each, every value 0x??RRGGBB (the top byte is not stored); the frame
    // shows for `centiseconds` hundredths of a second, 1 to 65,535.
    virtual void add_frame(std::span<const std::uint32_t> pixels, int centiseconds) = 0;

    // The whole file, once every frame is in (at least one).
    virtual std::vector<unsigned char> finish() = 0;
};

}  // namespace zelva::picture

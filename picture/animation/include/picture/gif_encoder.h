#pragma once
// Encodes frames as an animated GIF that loops for ever, with the colours
// of gif_colours.h.
//
// The file (GIF89a; every number little-endian):
//   header      "GIF89a"; the logical screen's width and height (2 bytes
//               each); flags F7 (a global colour table of 256 entries,
//               8 bits a colour); background entry 0; aspect ratio 0
//   colours     256 entries of red, green, blue; the unused ones black
//   loop        the application extension 21 FF 0B "NETSCAPE2.0" 03 01,
//               the loop count 0 (for ever), 00
// then for every frame
//   control     the graphic control extension 21 F9 04, flags (disposal 1:
//               the frame stays; bit 0: entry 255 is transparent, set for
//               every frame but the first), the delay in centiseconds
//               (2 bytes), the transparent entry 255, 00
//   descriptor  2C, the left and top offsets, width and height (2 bytes
//               each), flags 00 (no colour table of its own, not interlaced)
//   image       gif_lzw.h's data of the frame's entries, row by row: the
//               whole picture for the first frame, after it the smallest
//               rectangle that holds the pixels whose entry changed, each
//               unchanged pixel in it entry 255. A frame that changes
//               nothing is the top left pixel, unchanged.
// and the trailer 3B. Failure: only memory, as std::bad_alloc.

#include "picture/animation_encoder.h"
#include "picture/changed_area.h"
#include "picture/gif_colours.h"

namespace zelva::picture {

enum class GifColourRule {
    exact,  // gives up at a 256th colour: out_of_colours()
    reduced,
};

class GifEncoder final : public AnimationEncoder {
public:
    // width and height are 1 to 65,535.
    GifEncoder(int width, int height, GifColourRule rule);

    // With the exact rule, once a frame holds a 256th colour that frame and
    // every later one are left out, and the animation must be encoded again
    // with the reduced rule.
    void add_frame(std::span<const std::uint32_t> pixels, int centiseconds) override;
    bool out_of_colours() const { return out_of_colours_; }
    std::vector<unsigned char> finish() override;

private:
    // The entries of the pixels in `area`, row by row; false when the exact
    // rule ran out of them.
    bool index(std::span<const std::uint32_t> pixels, PixelArea area, std::vector<std::uint8_t>& entries);
    std::vector<std::uint32_t> colour_table() const;

    int width_;
    int height_;
    GifColourRule rule_;
    ExactColours exact_;
    std::vector<std::uint32_t> previous_;  // the last frame's pixels
    std::vector<std::uint8_t> shown_;  // the entries after the frames so far
    std::vector<unsigned char> frames_;  // their blocks
    bool out_of_colours_ = false;
};

}  // namespace zelva::picture

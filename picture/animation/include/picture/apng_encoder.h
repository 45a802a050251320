#pragma once
// Encodes frames as an animated PNG (APNG), losslessly, with an encoder of
// its own (deflate included), so that it needs nothing beyond the standard
// library.
//
// The file: the PNG signature 89 50 4E 47 0D 0A 1A 0A, then chunks, each a
// 4-byte length of its data, a 4-byte type, the data and the CRC-32 of type
// and data; every number is big-endian.
//   IHDR  width, height (4 bytes each), bit depth 8, colour type 6 (red,
//         green, blue, alpha), compression 0, filter 0, interlace 0
//   acTL  the number of frames, the number of plays: 0, looping for ever
//   fcTL  for every frame: its sequence number, width, height, x and y
//         offset (4 bytes each), the delay as a fraction of seconds
//         (numerator: the centiseconds, denominator 100; 2 bytes each),
//         dispose_op 0 (the frame stays), blend_op (1 byte each)
//   IDAT  the first frame: the whole picture, every alpha 255 (blend_op 0,
//         source)
//   fdAT  every later frame: a sequence number, then the zlib stream of the
//         smallest rectangle that holds the pixels that changed; within it
//         an unchanged pixel is 0, 0, 0, 0 and a changed one has alpha 255,
//         laid over the picture shown (blend_op 1, over). A frame that
//         changes nothing is the top left pixel, unchanged.
//   IEND  empty
// Chunks fcTL and fdAT share one sequence, counted from 0. Every row of a
// frame's image is led by the filter (0 to 4) whose bytes add up to the
// least size, each byte read as a signed number; the zlib streams are
// deflate.h's. Failure: only memory, as std::bad_alloc.

#include "picture/animation_encoder.h"

namespace zelva::picture {

class ApngEncoder final : public AnimationEncoder {
public:
    // width and height are positive.
    ApngEncoder(int width, int height);

    void add_frame(std::span<const std::uint32_t> pixels, int centiseconds) override;
    std::vector<unsigned char> finish() override;

private:
    int width_;
    int height_;
    std::vector<std::uint32_t> shown_;  // the picture after the frames so far
    std::vector<unsigned char> frames_;  // their chunks
    std::uint32_t frame_count_ = 0;
    std::uint32_t sequence_ = 0;
};

}  // namespace zelva::picture

/*
 * Builds an animated PNG in memory, one frame at a time. Each add_frame() call appends a control
 * chunk and an image chunk to frames_, and later frames hold only the area that differs from
 * shown_, with unchanged pixels left transparent. finish() then puts the signature and header
 * chunks in front, since the frame count is known only at that point. sequence_, frame_count_ and
 * shown_ carry over from call to call, so frames have to be added in playing order, and at least
 * one before finish().
 */
#include "picture/apng_encoder.h"

#include "picture/animation/internal/deflate.h"
#include "picture/animation/internal/png_chunks.h"
#include "picture/changed_area.h"

#include <cassert>

namespace zelva::picture {
namespace {

constexpr int kRgbaSize = 4;
constexpr unsigned char kDisposeNone = 0;
constexpr unsigned char kBlendSource = 0;
constexpr unsigned char kBlendOver = 1;
constexpr std::uint16_t kCentisecondsPerSecond = 100;

// The area's pixels as RGBA rows: those that `before` already shows (when
// given) transparent, the others opaque.
std::vector<unsigned char> rgba_rows(std::span<const std::uint32_t> pixels, const std::uint32_t* before,
                                     int width, PixelArea area)
{
    std::vector<unsigned char> rows;
    rows.reserve(static_cast<std::size_t>(area.width) * area.height * kRgbaSize);
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * width + x;
            const std::uint32_t value = pixels[at];
            // A zero pixel blended over the canvas leaves the old one showing, and runs of zeros
            // compress well.
            if (before && before[at] == value) {
                rows.insert(rows.end(), {0, 0, 0, 0});
                continue;
            }
            // The value is 0x00RRGGBB: 0x00112233 becomes the bytes 11 22 33 FF.
            rows.insert(rows.end(),
                        {static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 8),
                         static_cast<unsigned char>(value), 0xFF});
        }
    }
    return rows;
}

}  // namespace

ApngEncoder::ApngEncoder(int width, int height) : width_(width), height_(height)
{
    assert(width > 0 && height > 0);
}

void ApngEncoder::add_frame(std::span<const std::uint32_t> pixels, int centiseconds)
{
    assert(pixels.size() == static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    // The low 24 bits are what the file shows.
    std::vector<std::uint32_t> frame(pixels.begin(), pixels.end());
    // Clearing the top byte first keeps a difference in it alone from counting as a changed pixel.
    for (std::uint32_t& value : frame)
        value &= 0x00FFFFFFu;
    const bool first = frame_count_ == 0;
    PixelArea area{0, 0, width_, height_};
    if (!first) {
        area = changed_area<std::uint32_t>(shown_, frame, width_, height_);
        // A frame may not be 0 pixels wide or high, so a repeated picture is stored as one
        // transparent pixel that still carries its delay.
        if (area.empty()) area = {0, 0, 1, 1};
    }
    std::vector<unsigned char> control;
    // fcTL and fdAT chunks share one counter that has to rise in file order: the first frame takes
    // 0, the second 1 for its control and 2 for its data.
    put_u32(control, sequence_++);
    put_u32(control, static_cast<std::uint32_t>(area.width));
    put_u32(control, static_cast<std::uint32_t>(area.height));
    put_u32(control, static_cast<std::uint32_t>(area.x));
    put_u32(control, static_cast<std::uint32_t>(area.y));
    put_u16(control, static_cast<std::uint16_t>(centiseconds));  // delay_num
    put_u16(control, kCentisecondsPerSecond);  // delay_den
    control.push_back(kDisposeNone);
    // Blending over is what makes the transparent pixels work, together with disposing of nothing,
    // which leaves the last frame on the canvas.
    control.push_back(first ? kBlendSource : kBlendOver);
    append_chunk(frames_, "fcTL", control);

    const std::vector<unsigned char> rows = rgba_rows(frame, first ? nullptr : shown_.data(), width_, area);
    const std::vector<unsigned char> image
        = zlib_stream(filtered_rows(rows, static_cast<std::size_t>(area.width) * kRgbaSize, kRgbaSize));
    if (first) {
        // The first frame is a plain IDAT, so a viewer without animation support shows it as a
        // still picture.
        append_chunk(frames_, "IDAT", image);
    } else {
        std::vector<unsigned char> data;
        data.reserve(image.size() + 4);
        put_u32(data, sequence_++);
        data.insert(data.end(), image.begin(), image.end());
        append_chunk(frames_, "fdAT", data);
    }
    // Kept with the top byte cleared, as the next frame is compared in that form.
    shown_ = std::move(frame);
    ++frame_count_;
}

std::vector<unsigned char> ApngEncoder::finish()
{
    assert(frame_count_ > 0);
    std::vector<unsigned char> out(std::begin(kPngSignature), std::end(kPngSignature));
    std::vector<unsigned char> header;
    put_u32(header, static_cast<std::uint32_t>(width_));
    put_u32(header, static_cast<std::uint32_t>(height_));
    header.insert(header.end(),
                  {8, 6, 0, 0, 0});  // bit depth, colour type RGBA, compression, filter, interlace
    append_chunk(out, "IHDR", header);
    std::vector<unsigned char> animation;
    put_u32(animation, frame_count_);  // num_frames
    put_u32(animation, 0);  // num_plays: for ever
    append_chunk(out, "acTL", animation);
    // The frames come after acTL, which has to stand before the first IDAT. They are copied, so
    // the encoder's state stays as it was.
    out.insert(out.end(), frames_.begin(), frames_.end());
    append_chunk(out, "IEND", {});
    return out;
}

}  // namespace zelva::picture

/*
 * Builds a looping GIF in two stages. Each frame is turned into table entries, cut down to the
 * rectangle where those differ from the entries shown, compressed and appended to a buffer of
 * frame blocks. The header and colour table come before the frames in the file, yet the exact
 * table is only complete after the last frame, so the final step writes them first and then copies
 * the buffer behind them.
 */
#include "picture/gif_encoder.h"

#include "picture/animation/internal/gif_lzw.h"
#include "picture/changed_area.h"

#include <cassert>

namespace zelva::picture {
namespace {

constexpr int kTableEntries = 256;
constexpr unsigned char kExtension = 0x21;
constexpr unsigned char kGraphicControl = 0xF9;
constexpr unsigned char kApplication = 0xFF;
constexpr unsigned char kImage = 0x2C;
constexpr unsigned char kTrailer = 0x3B;
// The disposal method starts at bit 2 of the flags, so method 1 is the value 4.
constexpr unsigned char kDisposalKeep = 1 << 2;
constexpr unsigned char kTransparent = 1;

// Low byte first; only the low 16 bits of `value` are written.
void put_u16(std::vector<unsigned char>& out, int value)
{
    out.push_back(static_cast<unsigned char>(value & 0xFF));
    out.push_back(static_cast<unsigned char>(value >> 8 & 0xFF));
}

}  // namespace

GifEncoder::GifEncoder(int width, int height, GifColourRule rule)
    : width_(width),
      height_(height),
      rule_(rule)
{
    assert(width > 0 && height > 0 && width <= 0xFFFF && height <= 0xFFFF);
}

// Writes only the entries inside `area` and leaves the others as the caller set them. On false,
// `entries` is partly filled, and colours met before the failure stay in the exact table.
bool GifEncoder::index(std::span<const std::uint32_t> pixels, PixelArea area,
                       std::vector<std::uint8_t>& entries)
{
    // Neighbours are mostly alike: the last lookup answers most of them.
    std::uint32_t last_value = 0;
    std::uint8_t last_entry = 0;
    // Black is 0 too, so `last_value` alone can't tell whether a lookup has been made.
    bool known = false;
    for (int y = area.y; y < area.y + area.height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * width_;
        for (std::size_t at = row + area.x; at < row + area.x + area.width; ++at) {
            const std::uint32_t value = pixels[at] & 0x00FFFFFFu;
            if (!known || value != last_value) {
                if (rule_ == GifColourRule::reduced) {
                    last_entry = reduced_index(value);
                } else {
                    const std::optional<std::uint8_t> entry = exact_.index_of(value);
                    if (!entry) return false;
                    last_entry = *entry;
                }
                last_value = value;
                known = true;
            }
            entries[at] = last_entry;
        }
    }
    return true;
}

void GifEncoder::add_frame(std::span<const std::uint32_t> pixels, int centiseconds)
{
    assert(pixels.size() == static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    if (out_of_colours_) return;
    // Both dimensions are positive, so `shown_` is empty only until a first frame is accepted.
    const bool first = shown_.empty();
    // Only the pixels that changed can change their entry or bring a new
    // colour, which they meet row by row, as gif_colours.h orders them.
    const PixelArea whole{0, 0, width_, height_};
    const PixelArea changed_pixels
        = first ? whole : changed_area<std::uint32_t>(previous_, pixels, width_, height_);
    // A later frame starts from the shown entries, so pixels outside the changed rectangle keep
    // theirs without a lookup.
    std::vector<std::uint8_t> entries = first ? std::vector<std::uint8_t>(pixels.size()) : shown_;
    if (!index(pixels, changed_pixels, entries)) {
        // Nothing has been written to `frames_`, `shown_` or `previous_` yet, so they still
        // describe the last accepted frame.
        out_of_colours_ = true;
        return;
    }
    PixelArea area = whole;
    if (!first) {
        // Compared again by entry, as different colours can share one under the reduced rule: a
        // component going from 0 to 25 stays at level 0. The rectangle may therefore shrink or
        // vanish.
        area = changed_area<std::uint8_t>(shown_, entries, width_, height_);
        // The frame still needs an image to carry its delay. The entries are equal here, so this
        // one pixel is written as kUnchangedIndex.
        if (area.empty()) area = {0, 0, 1, 1};
    }
    frames_.insert(frames_.end(),
                   {kExtension, kGraphicControl, 4,
                    static_cast<unsigned char>(kDisposalKeep | (first ? 0 : kTransparent))});
    put_u16(frames_, centiseconds);
    frames_.insert(frames_.end(), {kUnchangedIndex, 0});
    frames_.push_back(kImage);
    put_u16(frames_, area.x);
    put_u16(frames_, area.y);
    put_u16(frames_, area.width);
    put_u16(frames_, area.height);
    frames_.push_back(0);
    std::vector<std::uint8_t> image;
    image.reserve(static_cast<std::size_t>(area.width) * area.height);
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * width_ + x;
            // Real colours never take entry 255: the exact rule stops at 254 and the reduced one
            // at 215. The first frame has nothing beneath it, so it writes every entry.
            image.push_back(!first && shown_[at] == entries[at] ? kUnchangedIndex : entries[at]);
        }
    }
    append_gif_lzw(frames_, image);
    // Replaced only now, as the loop above still compares against the old entries.
    shown_ = std::move(entries);
    previous_.assign(pixels.begin(), pixels.end());
}

std::vector<std::uint32_t> GifEncoder::colour_table() const
{
    // Starting from zeros leaves the entries no colour claims black, and keeps the table at the
    // 256 entries the header flags announce.
    std::vector<std::uint32_t> table(kTableEntries, 0);
    if (rule_ == GifColourRule::exact) {
        std::copy(exact_.colours().begin(), exact_.colours().end(), table.begin());
    } else {
        for (int entry = 0; entry < kReducedColours; ++entry)
            table[entry] = reduced_colour(entry);
    }
    return table;
}

std::vector<unsigned char> GifEncoder::finish()
{
    // At least one frame must have been accepted, and none refused for lack of colours. The
    // encoder's state is only read, not used up.
    assert(!out_of_colours_ && !shown_.empty());
    std::vector<unsigned char> out = {'G', 'I', 'F', '8', '9', 'a'};
    put_u16(out, width_);
    put_u16(out, height_);
    out.insert(out.end(), {0xF7, 0, 0});  // flags, background entry, aspect ratio
    for (const std::uint32_t colour : colour_table())
        out.insert(out.end(),
                   {static_cast<unsigned char>(colour >> 16), static_cast<unsigned char>(colour >> 8),
                    static_cast<unsigned char>(colour)});
    out.insert(
        out.end(),
        {kExtension, kApplication, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0});
    out.insert(out.end(), frames_.begin(), frames_.end());
    out.push_back(kTrailer);
    return out;
}

}  // namespace zelva::picture

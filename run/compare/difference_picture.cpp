/*
 * Turns two pictures' pixels into one that shows where they differ, and adds a strip below that
 * names the colours used. difference_pixels() sorts each pair of pixels into a case on its own;
 * with_legend() copies a picture, lengthens it by blank rows and paints the entries there through
 * a Strip, which writes into the copy's own memory. Both take their colours from the same
 * constants, so legend and picture agree.
 */
#include "run/difference_picture.h"

#include "run/compare/internal/legend_font.h"

#include <stdexcept>
#include <string_view>

namespace zelva::run {
namespace {

constexpr std::uint32_t kBlank = 0xFFFFFFFF;
constexpr std::uint32_t kText = 0xFF000000;
constexpr std::uint32_t kRule = 0xFF767676;

// The legend's measures, in pixels of the strip.
constexpr int kScale = 2;  // each pixel of a glyph is 2 x 2
constexpr int kMargin = 12;  // before the first entry
constexpr int kSwatch = 14;  // a square's side
constexpr int kSwatchToText = 6;
constexpr int kLetterSpacing = 2;
constexpr int kBetweenEntries = 24;

// Pixels of a strip `width` wide, row by row.
class Strip {
public:
    Strip(std::span<std::uint32_t> pixels, int width) : pixels_(pixels), width_(width) {}

    // Nothing is clipped: the rectangle must lie inside the strip, as a column past `width_` would
    // land in the next row.
    void fill(int x, int y, int w, int h, std::uint32_t value)
    {
        for (int row = y; row < y + h; ++row)
            for (int column = x; column < x + w; ++column)
                pixels_[static_cast<std::size_t>(row) * width_ + column] = value;
    }

    // Draws `text` with its top left at (x, y); returns the x just past it.
    int write(int x, int y, std::string_view text)
    {
        for (const char letter : text) {
            // Each glyph row is a bit mask with its leftmost column in the highest of kGlyphWidth
            // bits, hence the shift below.
            const auto shape = glyph(letter);
            if (!shape) throw std::logic_error("the legend's font has no such letter");
            for (int row = 0; row < kGlyphHeight; ++row)
                for (int column = 0; column < kGlyphWidth; ++column)
                    if ((*shape)[row] >> (kGlyphWidth - 1 - column) & 1)
                        fill(x + column * kScale, y + row * kScale, kScale, kScale, kText);
            x += kGlyphWidth * kScale + kLetterSpacing;
        }
        // Every letter adds a gap after itself, so the last one's is taken back.
        return x - kLetterSpacing;
    }

private:
    std::span<std::uint32_t> pixels_;
    int width_;
};

struct Entry {
    std::uint32_t colour;
    std::string_view name;
};

// Drawn from left to right in this order; each letter of a name needs a glyph, or write() throws.
constexpr Entry kEntries[] = {
    {kFaintTarget, "target"},
    {kMissingInk, "missing ink"},
    {kExtraInk, "extra ink"},
    {kWrongColour, "wrong colour"},
};

}  // namespace

std::vector<std::uint32_t> difference_pixels(std::span<const std::uint32_t> target,
                                             std::span<const std::uint32_t> attempt)
{
    // Sized by the target; entries that the loop does not reach stay blank.
    std::vector<std::uint32_t> pixels(target.size(), kBlank);
    for (std::size_t i = 0; i < pixels.size() && i < attempt.size(); ++i) {
        const bool target_ink = target[i] != kBlank;
        // Equality is tested first, so in the branches below at most one pixel is blank, and a
        // blank attempt means the target has ink.
        if (target[i] == attempt[i]) {
            if (target_ink) pixels[i] = kFaintTarget;
        } else if (attempt[i] == kBlank) {
            pixels[i] = kMissingInk;
        } else {
            pixels[i] = target_ink ? kWrongColour : kExtraInk;
        }
    }
    return pixels;
}

std::vector<std::uint32_t> with_legend(std::span<const std::uint32_t> picture)
{
    std::vector<std::uint32_t> pixels(picture.begin(), picture.end());
    // Rows are stored from the top, so values appended at the end become new rows below the
    // picture.
    pixels.resize(static_cast<std::size_t>(kPictureWidth) * kWithLegendHeight, kBlank);
    // Made only after the resize, which may move the pixels and leave an earlier span dangling.
    Strip strip(
        std::span<std::uint32_t>(pixels).subspan(static_cast<std::size_t>(kPictureWidth) * kPictureHeight),
        kPictureWidth);
    strip.fill(0, 0, kPictureWidth, 1, kRule);
    const int text_height = kGlyphHeight * kScale;
    int x = kMargin;
    for (const Entry& entry : kEntries) {
        const int swatch_top = (kLegendHeight - kSwatch) / 2;
        // Outlined, so that the faint grey shows against the white.
        strip.fill(x, swatch_top, kSwatch, kSwatch, kRule);
        // One pixel in on each side, leaving the rule colour as the outline: a 12 x 12 fill in the
        // 14 x 14 square.
        strip.fill(x + 1, swatch_top + 1, kSwatch - 2, kSwatch - 2, entry.colour);
        // The first square starts at x 12, so its name starts at 12 + 14 + 6 = 32; the returned x
        // places the next entry after the name, whatever its length.
        x = strip.write(x + kSwatch + kSwatchToText, (kLegendHeight - text_height) / 2, entry.name);
        x += kBetweenEntries;
    }
    return pixels;
}

}  // namespace zelva::run

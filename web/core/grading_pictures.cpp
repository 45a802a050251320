/*
 * Turns the state of a grading into pixels the page can show. The kind picks the target's pixels,
 * the last attempt's, or a comparison computed from both on each call; size, legend and the
 * transparency flag are then settled around them. A missing target or attempt ends in
 * std::logic_error before any picture is returned.
 */
#include "web/grading_pictures.h"

#include "base/defaults.h"
#include "run/difference_picture.h"
#include "run/thumbnail.h"

#include <algorithm>
#include <span>
#include <stdexcept>

namespace zelva::web {
namespace {

constexpr std::uint32_t kBlank = 0xFFFFFFFF;

// The span only views pixels held elsewhere, so callers copy them before handing them out.
std::span<const std::uint32_t> target_pixels(const Grading& grading)
{
    if (!grading.target()) throw std::logic_error("there is no target");
    return grading.target()->picture().pixels();
}

std::span<const std::uint32_t> attempt_pixels(const Grading& grading)
{
    if (!grading.last_attempt()) throw std::logic_error("no attempt has been drawn");
    return grading.last_attempt()->picture().pixels();
}

// Only what differs: the faint target blank too.
std::vector<std::uint32_t> difference_ink(std::vector<std::uint32_t> pixels)
{
    std::replace(pixels.begin(), pixels.end(), run::kFaintTarget, kBlank);
    return pixels;
}

std::vector<std::uint32_t> pixels_of(const Grading& grading, PictureKind kind)
{
    switch (kind) {
    case PictureKind::target:
    // Both kinds give the same pixels; only ink_only, set in grading_picture(), tells them apart.
    case PictureKind::target_ink: {
        const auto pixels = target_pixels(grading);
        return {pixels.begin(), pixels.end()};
    }
    case PictureKind::attempt: {
        const auto pixels = attempt_pixels(grading);
        return {pixels.begin(), pixels.end()};
    }
    case PictureKind::differences:
    case PictureKind::difference_ink: {
        const auto differences = run::difference_pixels(target_pixels(grading), attempt_pixels(grading));
        return kind == PictureKind::difference_ink ? difference_ink(differences) : differences;
    }
    }
    // Reached only when kind holds a number outside the enumeration.
    throw std::logic_error("no such picture");
}

}  // namespace

GradingPicture grading_picture(const Grading& grading, PictureKind kind, bool thumbnail)
{
    GradingPicture picture;
    picture.pixels = pixels_of(grading, kind);
    picture.ink_only = kind == PictureKind::target_ink || kind == PictureKind::difference_ink;
    if (thumbnail) {
        // Scaled before any legend is added, so a thumbnail of the differences has none.
        picture.pixels = grade::thumbnail(picture.pixels);
        picture.width = picture.height = grade::kThumbnailSize;
        return picture;
    }
    picture.width = kPictureWidth;
    picture.height = kPictureHeight;
    // As the report shows it whole: with its legend.
    if (kind == PictureKind::differences) {
        // The legend changes the height but not the width, so height must be replaced together
        // with the pixels.
        picture.pixels = run::with_legend(picture.pixels);
        picture.height = run::kWithLegendHeight;
    }
    return picture;
}

}  // namespace zelva::web

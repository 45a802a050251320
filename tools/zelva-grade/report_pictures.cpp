/*
 * Writes the PNG files that a report shows for its attempts. The constructor makes the folder, so
 * the writing methods can count on it. write_attempt builds one file name stem from the attempt's
 * number and name, saves the picture through write_picture, and does the same for the differences
 * when the pixels differ. The names it returns are relative to the folder, as the page sits beside
 * its pictures.
 */
#include "report_pictures.h"

#include "base/defaults.h"
#include "base/file_error.h"
#include "picture/picture_file.h"
#include "render/png_encoder.h"
#include "run/difference_picture.h"
#include "run/thumbnail.h"

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace zelva::grade {
namespace {

// A name for files of the attempt: its number, padded to the count's
// digits so that the files sort as the attempts do, and its file name's
// stem in letters, digits, '-' and '_'.
std::string attempt_stem(std::size_t number, std::size_t count, const std::string& attempt)
{
    std::string digits = std::to_string(number);
    // Number 7 of 120 becomes 007. The number must not have more digits than the count, since the
    // unsigned difference would wrap round to a huge length.
    digits.insert(0, std::to_string(count).size() - digits.size(), '0');
    std::string stem = std::filesystem::path(attempt).stem().string().substr(0, 40);
    for (char& c : stem) {
        // This goes byte by byte, so a letter that takes two bytes in UTF-8 becomes two
        // underscores. Stems that come out alike are still kept apart by their numbers.
        const bool plain
            = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        if (!plain) c = '_';
    }
    return digits + "-" + stem;
}

}  // namespace

ReportFolder::ReportFolder(std::string folder) : folder_(std::move(folder))
{
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error || !std::filesystem::is_directory(folder_)) {
        throw std::runtime_error("cannot make the report's folder " + folder_ + ": "
                                 + (error ? error.message() : "a file of that name is there"));
    }
}

namespace {

void write_png(const std::string& file, std::span<const std::uint32_t> pixels, int width, int height)
{
    const auto bytes = render::encode_png(pixels, width, height);
    // The encoder returns nothing only when memory runs out, hence ENOMEM as the reason.
    if (!bytes) throw cannot_write(WrittenFile::picture, file, ENOMEM);
    picture::write_picture_file(*bytes, file);
}

}  // namespace

void ReportFolder::write_picture(const std::string& stem, std::span<const std::uint32_t> pixels) const
{
    const std::filesystem::path base = std::filesystem::path(folder_) / stem;
    // The height follows from the pixel count, so a picture with extra rows is saved whole, while
    // its thumbnail takes just the first kPictureHeight rows. The span must hold at least those.
    const int height = static_cast<int>(pixels.size() / kPictureWidth);
    write_png(base.string() + ".png", pixels, kPictureWidth, height);
    write_png(base.string() + "-thumbnail.png", thumbnail(pixels.first(kPictureWidth * kPictureHeight)),
              kThumbnailSize, kThumbnailSize);
}

ReportPictures ReportFolder::write_attempt(std::size_t number, std::size_t count, const std::string& attempt,
                                           std::span<const std::uint32_t> pixels,
                                           std::span<const std::uint32_t> target, bool pixels_differ) const
{
    const std::string stem = attempt_stem(number, count, attempt);
    write_picture(stem, pixels);
    ReportPictures pictures{stem + ".png", stem + "-thumbnail.png", "", ""};
    if (!pixels_differ) return pictures;
    write_picture(stem + "-differences", run::with_legend(run::difference_pixels(target, pixels)));
    pictures.differences = stem + "-differences.png";
    pictures.differences_thumbnail = stem + "-differences-thumbnail.png";
    return pictures;
}

}  // namespace zelva::grade

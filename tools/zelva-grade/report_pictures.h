#pragma once
// The report's pictures of one attempt, and of the target, as PNG files in
// the report's folder: each picture whole (the picture of differences with
// its legend, run/difference_picture.h), and as a thumbnail
// (run/thumbnail.h).

#include "run/grade.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zelva::grade {

class ReportFolder {
public:
    // Makes the folder where it is missing; throws FileError where it cannot.
    explicit ReportFolder(std::string folder);

    const std::string& folder() const { return folder_; }

    // The files "<stem>.png" and "<stem>-thumbnail.png"; throws FileError.
    void write_picture(const std::string& stem, std::span<const std::uint32_t> pixels) const;
    // The pictures of the attempt numbered `number` (from 1) of `count`.
    ReportPictures write_attempt(std::size_t number, std::size_t count, const std::string& attempt,
                                 std::span<const std::uint32_t> pixels, std::span<const std::uint32_t> target,
                                 bool pixels_differ) const;

private:
    std::string folder_;
};

}  // namespace zelva::grade

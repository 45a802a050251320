#pragma once
// The text a drawing pass reads: the work file normalization wrote, through
// the copy it kept open, else (for a device or pipe, which keep none) the
// file opened by name. With a count of 0 or below nothing is read, so the
// file need not be there.

#include "turtle/internal/input_file.h"
#include "turtle/normalized_work.h"
#include "turtle/text_source.h"

#include <string_view>
#include <utility>

namespace zelva::turtle {

class WorkText {
public:
    // Takes over the copy normalization kept; throws the FileError of an
    // open by name.
    explicit WorkText(NormalizedWork work)
        : file_(file_to_read(std::move(work))),
          source_(file_ ? TextSource(file_.get()) : TextSource(std::string_view{}))
    {}

    TextSource& source() { return source_; }

private:
    // Null when there is nothing to read.
    static FilePtr file_to_read(NormalizedWork work)
    {
        if (work.written) return std::move(work.written);
        if (work.command_count <= 0) return nullptr;
        return open_for_reading(work.work_file);
    }

    FilePtr file_;
    TextSource source_;
};

}  // namespace zelva::turtle

#pragma once
// The text a drawing pass reads: the work file normalization wrote, through
// the copy it kept open, else (for a device or pipe, which keep none) the
// file opened by name. With a count of 0 or below nothing is read, so the
// file need not be there.

#include "input_file.h"
#include "turtle/normalized_work.h"
#include "turtle/text_source.h"

#include <string_view>

namespace zelva::turtle {

// Calls run(source) with that text and returns what it returns.
template <typename Run>
auto with_work_source(const NormalizedWork& work, Run run)
{
    if (work.written) {
        TextSource source(work.written.get());
        return run(source);
    }
    if (work.command_count <= 0) {
        TextSource nothing(std::string_view{});
        return run(nothing);
    }
    const FilePtr file = open_for_reading(work.work_file);
    TextSource source(file.get());
    return run(source);
}

}  // namespace zelva::turtle

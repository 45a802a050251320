#pragma once
// The normalization pass: copies a command file into the work file, dropping
// layout (blank, tab, line feed), turning "(" and "," into one blank and ")"
// into a line end (stored as CR LF), and counting the ")".

#include "turtle/normalized_work.h"

#include <cstdint>
#include <string>

namespace zelva::turtle {

// Returns the command count. The work file is replaced only once it is
// complete, so a command file that is the work file itself is read whole.
// Throws FileError: cannot_open when the command file cannot be opened (the
// work file is then left alone), cannot_create when the work file cannot be
// created or replaced, cannot_write when writing it failed (the old one
// survives).
std::int32_t normalize(const std::string& command_file, const std::string& work_file);

// The same, also handing on the work file it wrote, open for the drawing
// pass: that file, not whatever the work file's name stands for later.
NormalizedWork normalize_for_drawing(const std::string& command_file, const std::string& work_file);

}  // namespace zelva::turtle

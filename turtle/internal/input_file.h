#pragma once
// Opening a file for sequential binary reading, with errors that name it.

#include "base/file_ptr.h"

#include <string>

namespace zelva::turtle {

// Throws the FileError of cannot_open, naming the file and the reason; a
// folder is refused here rather than read as an empty file.
FilePtr open_for_reading(const std::string& name);

}  // namespace zelva::turtle

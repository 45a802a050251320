#pragma once
// What the normalization pass hands to the drawing pass.

#include "base/file_ptr.h"

#include <cstdint>
#include <string>

namespace zelva::turtle {

struct NormalizedWork {
    std::int32_t command_count = 0;
    std::string work_file;  // the name the work file was written under; empty: none
    // The work file as this pass wrote it, open for reading from its start:
    // another run may rename its own work file to the same name at any
    // moment. Null for a device or pipe, which keeps no copy to read back.
    FilePtr written;
};

}  // namespace zelva::turtle

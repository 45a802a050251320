#pragma once
// What the normalization pass hands to the drawing pass.

#include <cstdint>
#include <string>

namespace zelva::turtle {

struct NormalizedWork {
    std::int32_t command_count = 0;
    std::string work_file;  // the name the work file was written under
};

}  // namespace zelva::turtle

#pragma once
// The errors of the picture's file operations; what() is the text the user sees.

#include <stdexcept>
#include <string>

namespace zelva::picture {

// "Cannot create file <name>"
struct EFCreateError : std::runtime_error {
    explicit EFCreateError(const std::string& file_name)
        : std::runtime_error("Cannot create file " + file_name) {}
};

// "Stream write error"
struct EWriteError : std::runtime_error {
    EWriteError() : std::runtime_error("Stream write error") {}
};

}  // namespace zelva::picture

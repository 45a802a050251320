/*
 * Checks a name for emptiness and folders before fopen, whose handle the caller owns.
 */
#include "turtle/internal/input_file.h"

#include "base/file_error.h"

#include <cerrno>
#include <filesystem>

namespace zelva::turtle {

FilePtr open_for_reading(const std::string& name)
{
    if (name.empty()) throw cannot_open(name, ENOENT);
    // A failed query counts as no folder, so fopen reports the reason.
    std::error_code ignored;
    if (std::filesystem::is_directory(name, ignored)) throw cannot_open(name, EISDIR);
    errno = 0;
    FilePtr file(std::fopen(name.c_str(), "rb"));
    if (!file) throw cannot_open(name, errno);
    return file;
}

}  // namespace zelva::turtle

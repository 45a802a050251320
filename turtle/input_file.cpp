#include "input_file.h"

#include "file_errors.h"

#include <cerrno>
#include <filesystem>

namespace zelva::turtle {

FilePtr open_for_reading(const std::string& name)
{
    if (name.empty()) throw EFOpenError(name, reason_for(ENOENT));
    std::error_code ignored;
    if (std::filesystem::is_directory(name, ignored)) throw EFOpenError(name, reason_for(EISDIR));
    errno = 0;
    FilePtr file(std::fopen(name.c_str(), "rb"));
    if (!file) throw EFOpenError(name, reason_for(errno));
    return file;
}

}  // namespace zelva::turtle

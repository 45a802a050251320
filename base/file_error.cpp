#include "base/file_error.h"

#include <cstring>
#include <utility>

namespace zelva {
namespace {

std::string with_reason(const char* what, const std::string& file_name, int error_number)
{
    // An empty name would read as "Cannot open file : ..."; say what is wrong instead.
    if (file_name.empty()) return std::string(what) + ": no file name given";
    return std::string(what) + " " + file_name + ": " + std::strerror(error_number);
}

}  // namespace

FileError::FileError(Operation operation, std::string file_name, int error_number, const std::string& message)
    : std::runtime_error(message),
      operation_(operation),
      file_name_(std::move(file_name)),
      error_number_(error_number)
{
}

std::string FileError::reason() const
{
    return error_number_ == 0 ? std::string() : std::strerror(error_number_);
}

FileError cannot_open(const std::string& file_name, int error_number)
{
    return {FileError::Operation::open, file_name, error_number,
            with_reason("Cannot open file", file_name, error_number)};
}

FileError cannot_create(WrittenFile kind, const std::string& file_name, int error_number)
{
    const std::string message = kind == WrittenFile::picture
                                    ? "Cannot create file " + file_name
                                    : with_reason("Cannot create file", file_name, error_number);
    return {FileError::Operation::create, file_name, error_number, message};
}

FileError cannot_write(WrittenFile kind, const std::string& file_name, int error_number)
{
    const std::string message = kind == WrittenFile::picture
                                    ? "Stream write error"
                                    : with_reason("Cannot write file", file_name, error_number);
    return {FileError::Operation::write, file_name, error_number, message};
}

}  // namespace zelva

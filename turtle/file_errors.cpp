/*
 * The three errors share one helper for their text and differ only in its opening words.
 */
#include "file_errors.h"

#include <cstring>

namespace zelva::turtle {

namespace {
// An empty name drops the reason; an empty reason still leaves the colon and space at the end.
std::string with_reason(const char* what, const std::string& file_name, const std::string& reason)
{
    // An empty name would read as "Cannot open file : ..."; say what is wrong instead.
    if (file_name.empty()) return std::string(what) + ": no file name given";
    return std::string(what) + " " + file_name + ": " + reason;
}
}  // namespace

EFOpenError::EFOpenError(const std::string& file_name, const std::string& reason)
    : std::runtime_error(with_reason("Cannot open file", file_name, reason)) {}

EFCreateError::EFCreateError(const std::string& file_name, const std::string& reason)
    : std::runtime_error(with_reason("Cannot create file", file_name, reason)) {}

EWriteError::EWriteError(const std::string& file_name, const std::string& reason)
    : std::runtime_error(with_reason("Cannot write file", file_name, reason)) {}

std::string reason_for(int error_number)
{
    // Copied into the returned string at once, since a later strerror call may overwrite its
    // buffer.
    return std::strerror(error_number);
}

}  // namespace zelva::turtle

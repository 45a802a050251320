#pragma once
// Errors of the two passes' file handling; what() is the text the user sees,
// naming the file and, where the system gave one, the reason.

#include <stdexcept>
#include <string>

namespace zelva::turtle {

// "Cannot open file <name>: <reason>"
struct EFOpenError : std::runtime_error {
    EFOpenError(const std::string& file_name, const std::string& reason);
};

// "Cannot create file <name>: <reason>"
struct EFCreateError : std::runtime_error {
    EFCreateError(const std::string& file_name, const std::string& reason);
};

// "Cannot write file <name>: <reason>"
struct EWriteError : std::runtime_error {
    EWriteError(const std::string& file_name, const std::string& reason);
};

// The system's text for an errno value.
std::string reason_for(int error_number);

}  // namespace zelva::turtle

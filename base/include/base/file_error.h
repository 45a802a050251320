#pragma once
// The one error of file handling: a file could not be opened, created or
// written. It carries the file's name and the system's reason; what() is the
// text the user sees, which the thrower words.

#include <stdexcept>
#include <string>

namespace zelva {

class FileError : public std::runtime_error {
public:
    enum class Operation { open, create, write };

    // error_number is the errno value that gave the reason, 0 for none.
    FileError(Operation operation, std::string file_name, int error_number, const std::string& message);

    Operation operation() const { return operation_; }
    const std::string& file_name() const { return file_name_; }
    int error_number() const { return error_number_; }
    // The system's text for error_number; empty when there is none.
    std::string reason() const;

private:
    Operation operation_;
    std::string file_name_;
    int error_number_;
};

// "Cannot open file <name>: <reason>", and "Cannot open file: no file name
// given" for an empty name; likewise "Cannot create file" and "Cannot write
// file". The drawing run's errors.
FileError cannot_open(const std::string& file_name, int error_number);
FileError cannot_create(const std::string& file_name, int error_number);
FileError cannot_write(const std::string& file_name, int error_number);

}  // namespace zelva

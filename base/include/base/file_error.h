#pragma once
// The one error of file handling: a file could not be opened, created or
// written. It carries the file's name and the system's reason, and two texts
// made from them: what(), the text the window shows, and with_reason(), the
// one zelva-render prints. Every such text is worded here, and only here.

#include <stdexcept>
#include <string>

namespace zelva {

class FileError : public std::runtime_error {
public:
    enum class Operation { open, create, write };

    // error_number is the errno value that gave the reason, 0 for none.
    FileError(Operation operation, std::string file_name, int error_number, const std::string& message,
              std::string message_with_reason);

    Operation operation() const { return operation_; }
    const std::string& file_name() const { return file_name_; }
    // The system's text for error_number; empty when there is none.
    std::string reason() const;
    // The text that names the file and the reason whatever the file is:
    // what() itself, but for a saved picture, whose window texts are fixed.
    const std::string& with_reason() const { return with_reason_; }

private:
    Operation operation_;
    std::string file_name_;
    int error_number_;
    std::string with_reason_;
};

// The kinds of file a run writes, whose failures read differently. Each
// text ends in ": <reason>" where there is a reason.
enum class WrittenFile {
    // The work file: "Cannot create file <name>: <reason>" and "Cannot write
    // file <name>: <reason>" ("Cannot create file: no file name given" for
    // an empty name).
    work_file,
    // The unnamed work file zelva-render writes in the temporary folder,
    // whose name stands for the folder: "Cannot create a temporary file in
    // <folder>: <reason>" and "Cannot write a temporary file in <folder>:
    // <reason>".
    temporary_work_file,
    // A saved picture: the window's fixed "Cannot create file <name>" and
    // "Stream write error"; with_reason() as for the work file.
    picture,
};

// "Cannot open file <name>: <reason>", or "Cannot open file: no file name
// given" for an empty name.
FileError cannot_open(const std::string& file_name, int error_number);
FileError cannot_create(WrittenFile kind, const std::string& file_name, int error_number);
FileError cannot_write(WrittenFile kind, const std::string& file_name, int error_number);

}  // namespace zelva

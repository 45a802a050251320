/*
 * Words the failures of opening, creating and writing files and packs them into FileError objects.
 * Failures to open are worded directly, while those of written files pass through one helper that
 * chooses by operation and kind of file. Each error holds two texts, which differ only for a saved
 * picture. The functions return the error and leave throwing to the caller.
 */
#include "base/file_error.h"

#include <cstring>
#include <utility>

namespace zelva {
namespace {

using Operation = FileError::Operation;

// ": <reason>", or nothing when there is no reason.
std::string reason_suffix(int error_number)
{
    return error_number == 0 ? std::string() : std::string(": ") + std::strerror(error_number);
}

// "Cannot <open|create|write> file <name>: <reason>".
std::string text_with_reason(Operation operation, const std::string& file_name, int error_number)
{
    const char* const failed = operation == Operation::open ? "Cannot open file"
        : operation == Operation::create                    ? "Cannot create file"
                                                            : "Cannot write file";
    // An empty name would read as "Cannot open file : ..."; say what is wrong instead.
    if (file_name.empty()) return std::string(failed) + ": no file name given";
    // For example, open with "a.txt" and ENOENT gives "Cannot open file a.txt: " followed by the
    // system's text; with error number 0 it ends after the name.
    return std::string(failed) + " " + file_name + reason_suffix(error_number);
}

// Expects create or write: anything other than create is worded as a write failure.
FileError written_file_error(Operation operation, WrittenFile kind, const std::string& file_name,
                             int error_number)
{
    if (kind == WrittenFile::temporary_work_file) {
        // Here file_name is the folder, so the shared wording, which would present it as the
        // failed file, is bypassed.
        const std::string text
            = std::string(operation == Operation::create ? "Cannot create" : "Cannot write")
            + " a temporary file in " + file_name + reason_suffix(error_number);
        return {operation, file_name, error_number, text, text};
    }
    const std::string text = text_with_reason(operation, file_name, error_number);
    if (kind == WrittenFile::work_file) return {operation, file_name, error_number, text, text};
    // The fixed text drops the reason, and for a write the name too; the full text still travels
    // as the last argument.
    const std::string fixed
        = operation == Operation::create ? "Cannot create file " + file_name : "Stream write error";
    return {operation, file_name, error_number, fixed, text};
}

}  // namespace

// The base class keeps the message for what(), so only the longer text needs a field of its own.
FileError::FileError(Operation operation, std::string file_name, int error_number, const std::string& message,
                     std::string message_with_reason)
    : std::runtime_error(message),
      operation_(operation),
      file_name_(std::move(file_name)),
      error_number_(error_number),
      with_reason_(std::move(message_with_reason))
{}

std::string FileError::reason() const
{
    // Zero is tested first because strerror(0) would still return a text, not an empty one.
    return error_number_ == 0 ? std::string() : std::strerror(error_number_);
}

FileError cannot_open(const std::string& file_name, int error_number)
{
    const std::string text = text_with_reason(Operation::open, file_name, error_number);
    return {Operation::open, file_name, error_number, text, text};
}

FileError cannot_create(WrittenFile kind, const std::string& file_name, int error_number)
{
    return written_file_error(Operation::create, kind, file_name, error_number);
}

FileError cannot_write(WrittenFile kind, const std::string& file_name, int error_number)
{
    return written_file_error(Operation::write, kind, file_name, error_number);
}

}  // namespace zelva

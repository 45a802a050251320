#pragma once
// A file written so that a failure never costs the file it replaces: the
// bytes go to a temporary file beside the target, which is renamed over the
// target only once it is complete. Devices and pipes, which cannot be
// renamed over, take the bytes directly. A symbolic link keeps pointing where
// it did; the file it names is replaced, keeping its access rights.
//
// The file just put in place can be read back through a handle of its own,
// so a reader never sees another program's file renamed over the target in
// the meantime.

#include "base/file_error.h"
#include "base/file_ptr.h"
#include "base/stream_writes.h"

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace zelva {

// The target could not be created or replaced; code() says why.
struct CannotCreate : std::system_error {
    explicit CannotCreate(int error_number) : std::system_error(error_number, std::generic_category()) {}
};

// Writing or closing failed; the target is as it was. code() says why.
struct CannotWrite : std::system_error {
    explicit CannotWrite(int error_number) : std::system_error(error_number, std::generic_category()) {}
};

class ReplacingFile {
public:
    // Throws CannotCreate for an existing target that cannot be opened for
    // writing (read-only, a folder) or a folder where no file can be made.
    explicit ReplacingFile(const std::string& target);
    // Removes the temporary file unless commit() succeeded.
    ~ReplacingFile();

    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Buffered; a failure shows at commit().
    void write(const void* data, std::size_t size) { writes_.write(file_, data, size); }

    // Closes the file and puts it in place. Throws CannotWrite when a write
    // or the close failed, CannotCreate when the rename failed.
    void commit();

    // commit() in two steps, handing back the file written, so that reading
    // can start while the rename, which may wait for the file system to
    // allocate the whole file, runs on another thread. First the file closed
    // and handed back, open for reading from its start: null for a device or
    // pipe, which keeps no copy of what was written (read that by name, if
    // at all; it is committed here). Throws CannotWrite or CannotCreate as
    // commit() does, before the rename.
    FilePtr close_and_read_back();
    // Then the rename; throws CannotCreate when it failed.
    void put_in_place();

private:
    void close_checked();

    std::filesystem::path target_;
    std::filesystem::path temporary_;  // empty when writing in place
    std::FILE* file_ = nullptr;
    StreamWrites writes_;
    bool committed_ = false;
};

// Runs `step`, which writes a file through a ReplacingFile or an
// UnnamedFile, and turns their CannotCreate and CannotWrite into the
// FileError the user sees for `kind` of file, naming `file_name`: the file
// itself, or for an unnamed file the folder it is made in. Returns what
// `step` returns.
template <typename Step>
decltype(auto) with_file_errors(WrittenFile kind, const std::string& file_name, Step&& step)
{
    try {
        return step();
    } catch (const CannotCreate& failure) {
        throw cannot_create(kind, file_name, failure.code().value());
    } catch (const CannotWrite& failure) {
        throw cannot_write(kind, file_name, failure.code().value());
    }
}

}  // namespace zelva

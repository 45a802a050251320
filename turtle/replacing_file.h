#pragma once
// A file written under a temporary name beside its target and renamed over
// the target only once it is complete, so the target is never seen half
// written and survives any failure whole.

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>

namespace zelva::turtle {

class ReplacingFile {
public:
    // Throws EFCreateError naming `target` when it could not be replaced: an
    // existing target that cannot be opened for writing (read-only, a
    // folder), or a folder where no file can be created.
    explicit ReplacingFile(const std::string& target);
    // Removes the temporary file unless commit() succeeded.
    ~ReplacingFile();

    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Buffered; a failure shows at commit().
    void write(const void* data, std::size_t size)
    {
        if (std::fwrite(data, 1, size, file_) != size && first_error_ == 0) first_error_ = errno;
    }

    // Closes the temporary file and renames it over the target. Throws
    // EWriteError when a write or the close failed, EFCreateError when the
    // rename failed; the target is untouched then.
    void commit();

private:
    std::string target_;
    std::filesystem::path temporary_;
    std::FILE* file_ = nullptr;
    int first_error_ = 0;
    bool committed_ = false;
};

}  // namespace zelva::turtle

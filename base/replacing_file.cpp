#include "base/replacing_file.h"

#include <cerrno>
#include <random>
#include <unistd.h>

namespace zelva {
namespace {

namespace fs = std::filesystem;

// Collisions need another program choosing the same 64 random bits; the
// bound only stops a folder that refuses every name from looping forever.
constexpr int kTemporaryNameAttempts = 16;

fs::path resolve_link(const fs::path& target)
{
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(target, error))) return target;
    // A dangling link resolves to nothing; the link itself is then replaced.
    const fs::path resolved = fs::canonical(target, error);
    return error ? target : resolved;
}

// An existing target must be writable: opening it for update, which changes
// nothing, refuses folders and read-only files alike.
void check_existing_target(const fs::path& target)
{
    errno = 0;
    if (std::FILE* probe = std::fopen(target.c_str(), "r+b")) {
        std::fclose(probe);
        return;
    }
    // Nothing there yet: creating the temporary file tests the folder.
    if (errno != ENOENT) throw CannotCreate(errno);
}

bool is_special_file(const fs::path& target)
{
    std::error_code error;
    const fs::file_status status = fs::status(target, error);
    return fs::exists(status) && !fs::is_regular_file(status);
}

std::string random_suffix(std::random_device& random)
{
    char text[17];
    std::snprintf(text, sizeof text, "%08x%08x", static_cast<unsigned>(random()),
                  static_cast<unsigned>(random()));
    return text;
}

// A new file in the target's folder that no one else has open; the name does
// not grow with the target's, so names near the length limit work too. It is
// opened for reading as well, so that it can be read back after the rename.
std::FILE* create_temporary(const fs::path& target, fs::path& temporary)
{
    std::random_device random;
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        temporary = target.parent_path() / (".~zelva-" + random_suffix(random) + ".tmp");
        errno = 0;
        if (std::FILE* file = std::fopen(temporary.c_str(), "w+bx")) return file;
        if (errno != EEXIST) break;
    }
    throw CannotCreate(errno);
}

std::FILE* open_in_place(const fs::path& target)
{
    errno = 0;
    std::FILE* file = std::fopen(target.c_str(), "wb");
    if (!file) throw CannotCreate(errno);
    return file;
}

}  // namespace

ReplacingFile::ReplacingFile(const std::string& target) : target_(resolve_link(target))
{
    if (target.empty()) throw CannotCreate(ENOENT);
    check_existing_target(target_);
    // Devices and pipes cannot be renamed over; they take the bytes directly.
    file_ = is_special_file(target_) ? open_in_place(target_) : create_temporary(target_, temporary_);
}

ReplacingFile::~ReplacingFile()
{
    if (file_) std::fclose(file_);
    if (committed_ || temporary_.empty()) return;
    std::error_code ignored;
    fs::remove(temporary_, ignored);
}

void ReplacingFile::close_checked()
{
    const int write_error = writes_.flush(file_);
    const bool closed = std::fclose(file_) == 0;
    const int close_error = errno;
    file_ = nullptr;
    if (write_error != 0) throw CannotWrite(write_error);
    if (!closed) throw CannotWrite(close_error ? close_error : EIO);
}

void ReplacingFile::commit()
{
    close_checked();
    put_in_place();
}

void ReplacingFile::put_in_place()
{
    if (temporary_.empty()) {
        committed_ = true;
        return;
    }
    std::error_code error;
    // The replacement keeps the access rights the old file had.
    const fs::file_status old_status = fs::status(target_, error);
    if (fs::exists(old_status)) fs::permissions(temporary_, old_status.permissions(), error);
    fs::rename(temporary_, target_, error);
    if (error) throw CannotCreate(error.value());
    committed_ = true;
}

FilePtr ReplacingFile::close_and_read_back()
{
    if (temporary_.empty()) {
        commit();
        return nullptr;
    }
    // A second descriptor outlives the close and the rename, and stays with
    // this file whatever the target's name stands for afterwards.
    errno = 0;
    const int descriptor = dup(fileno(file_));
    if (descriptor < 0) throw CannotCreate(errno);
    FilePtr read_back(fdopen(descriptor, "rb"));
    if (!read_back) {
        const int error = errno;
        close(descriptor);
        throw CannotCreate(error);
    }
    close_checked();
    std::rewind(read_back.get());
    return read_back;
}

}  // namespace zelva

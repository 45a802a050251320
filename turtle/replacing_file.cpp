/*
 * Data goes to a randomly named file beside the target, and commit() renames it over the target
 * once the flush and the close have both succeeded. The constructor either leaves that file open
 * or throws; the destructor deletes it unless the rename went through.
 */
#include "replacing_file.h"

#include "file_errors.h"

#include <cerrno>
#include <random>

namespace zelva::turtle {

namespace {

// Opening an existing target for update is what replacing it in place would
// need; refusing here keeps read-only files and folders as they are.
void check_replaceable(const std::string& target)
{
    errno = 0;
    if (std::FILE* probe = std::fopen(target.c_str(), "r+b")) {
        std::fclose(probe);
        return;
    }
    // A missing target is fine, as the rename will create it; any other reason refuses before a
    // temporary file exists.
    if (errno != ENOENT) throw EFCreateError(target, reason_for(errno));
}

std::filesystem::path temporary_beside(const std::string& target, unsigned salt)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string suffix = ".";
    // Lowest four bits first: salt 0x1234abcd for target "out" gives "out.dcba4321.tmp".
    for (int i = 0; i < 8; ++i, salt >>= 4) suffix += kHex[salt & 0xF];
    return std::filesystem::path(target + suffix + ".tmp");
}

}  // namespace

ReplacingFile::ReplacingFile(const std::string& target) : target_(target)
{
    if (target.empty()) throw EFCreateError(target, reason_for(ENOENT));
    check_replaceable(target);
    std::random_device entropy;
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary_ = temporary_beside(target, entropy());
        errno = 0;
        // "x": never take over a file that is already there.
        file_ = std::fopen(temporary_.c_str(), "wbx");
        if (file_) return;
        // Only a name already taken is worth another salt; other failures would just repeat.
        if (errno != EEXIST) break;
    }
    throw EFCreateError(target, reason_for(errno));
}

ReplacingFile::~ReplacingFile()
{
    if (file_) std::fclose(file_);
    if (committed_) return;
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
}

void ReplacingFile::commit()
{
    errno = 0;
    const bool written = std::fflush(file_) == 0 && !std::ferror(file_) && first_error_ == 0;
    const int write_errno = first_error_ ? first_error_ : errno;
    const bool closed = std::fclose(file_) == 0;
    const int close_errno = errno;
    // Cleared before the throws below, so the destructor does not close the stream a second time.
    file_ = nullptr;
    if (!written) throw EWriteError(target_, reason_for(write_errno ? write_errno : EIO));
    if (!closed) throw EWriteError(target_, reason_for(close_errno ? close_errno : EIO));
    std::error_code error;
    std::filesystem::rename(temporary_, target_, error);
    if (error) throw EFCreateError(target_, error.message());
    committed_ = true;
}

}  // namespace zelva::turtle

#include "base/unnamed_file.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace zelva {
namespace {

// Without O_TMPFILE (an old kernel, or a file system without it) the open
// fails with one of these, and a named file removed at once does instead.
bool unnamed_files_unsupported(int error_number)
{
    return error_number == EOPNOTSUPP || error_number == EISDIR || error_number == EINVAL;
}

int open_unnamed(const std::string& folder)
{
    errno = 0;
    const int descriptor = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (descriptor >= 0 || !unnamed_files_unsupported(errno)) return descriptor;
    std::string name = folder + "/zelva-XXXXXX";
    errno = 0;
    const int named = mkstemp(name.data());
    if (named >= 0) unlink(name.c_str());
    return named;
}

}  // namespace

std::string temporary_folder()
{
    const char* folder = std::getenv("TMPDIR");
    return folder && *folder ? folder : "/tmp";
}

UnnamedFile::UnnamedFile(const std::string& folder)
{
    const int descriptor = open_unnamed(folder);
    if (descriptor < 0) throw CannotCreate(errno);
    file_.reset(fdopen(descriptor, "w+b"));
    if (!file_) {
        const int error = errno;
        close(descriptor);
        throw CannotCreate(error);
    }
}

FilePtr UnnamedFile::read_back()
{
    if (const int error = writes_.flush(file_.get()); error != 0) throw CannotWrite(error);
    std::rewind(file_.get());
    return std::move(file_);
}

}  // namespace zelva

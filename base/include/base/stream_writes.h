#pragma once
// Writes through a stdio stream whose failures are looked at once, when the
// file is finished: a whole file is written or the run fails, so the first
// failure is all that is kept.

#include <cerrno>
#include <cstddef>
#include <cstdio>

namespace zelva {

class StreamWrites {
public:
    void write(std::FILE* file, const void* data, std::size_t size)
    {
        if (std::fwrite(data, 1, size, file) != size && first_error_ == 0) first_error_ = errno;
    }

    // Flushes the stream: the errno of the first failure of the writes or of
    // the flush, EIO for one that left none, 0 when all went well.
    int flush(std::FILE* file)
    {
        errno = 0;
        const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
        if (!flushed && first_error_ == 0) first_error_ = errno ? errno : EIO;
        return first_error_;
    }

private:
    int first_error_ = 0;
};

}  // namespace zelva

// Preloaded (LD_PRELOAD) into a child process by FailingCallsInChildren
// (failing_calls.h), to make system calls fail that no file, access right or
// limit makes fail on demand for root: renaming onto a given name, starting
// a thread, and opening an unnamed file. Every other call goes on to the C
// library. Each call it
// makes fail is noted, one line each, in the file that
// ZELVA_FAILED_CALLS_LOG names, so a test can tell that the failure did take
// place.
//
// The process it is loaded into may be built with a sanitizer: this library
// is built without one, and a sanitizer's own pthread_create reaches this one
// as the next in line, so the failure gets through it.

#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool ends_with(const char* text, const char* suffix)
{
    const std::size_t length = std::strlen(text);
    const std::size_t suffix_length = std::strlen(suffix);
    return length >= suffix_length && std::strcmp(text + length - suffix_length, suffix) == 0;
}

// Plain system calls only: this runs on any thread, maybe in a process that
// is failing to start one.
void note_failure(const char* call)
{
    const char* log = std::getenv("ZELVA_FAILED_CALLS_LOG");
    if (!log) return;
    const int file = open(log, O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (file < 0) return;
    char line[64];
    const int length = std::snprintf(line, sizeof line, "%s\n", call);
    [[maybe_unused]] const ssize_t written = write(file, line, static_cast<std::size_t>(length));
    close(file);
}

template <typename Function>
Function next_in_line(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

// ZELVA_FAIL_RENAME_ONTO=SUFFIX: a rename onto a name ending in SUFFIX fails
// with EIO, as on a failing disk.
extern "C" int rename(const char* from, const char* to)
{
    const char* suffix = std::getenv("ZELVA_FAIL_RENAME_ONTO");
    if (suffix && ends_with(to, suffix)) {
        note_failure("rename");
        errno = EIO;
        return -1;
    }
    static const auto real = next_in_line<int (*)(const char*, const char*)>("rename");
    return real(from, to);
}

// ZELVA_FAIL_THREAD_START (set): every thread start fails with EAGAIN, as
// when the system is out of threads.
extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*),
                              void* argument)
{
    if (std::getenv("ZELVA_FAIL_THREAD_START")) {
        note_failure("pthread_create");
        return EAGAIN;
    }
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const auto real = next_in_line<Create>("pthread_create");
    return real(thread, attributes, start, argument);
}

// ZELVA_FAIL_UNNAMED_FILES (set): opening an unnamed file (O_TMPFILE) fails
// with EOPNOTSUPP, as on a file system that has none. Every other open goes
// through: the shell that starts the renderer opens files too.
namespace {

using Open = int (*)(const char*, int, ...);

// The mode argument is there only when the flags ask for one.
bool takes_mode(int flags)
{
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
}

int open_unless_unnamed(Open real, const char* path, int flags, mode_t mode)
{
    if ((flags & O_TMPFILE) == O_TMPFILE && std::getenv("ZELVA_FAIL_UNNAMED_FILES")) {
        note_failure("open");
        errno = EOPNOTSUPP;
        return -1;
    }
    return real(path, flags, mode);
}

}  // namespace

extern "C" int open(const char* path, int flags, ...)
{
    mode_t mode = 0;
    if (takes_mode(flags)) {
        std::va_list arguments;
        va_start(arguments, flags);
        mode = va_arg(arguments, mode_t);
        va_end(arguments);
    }
    static const auto real = next_in_line<Open>("open");
    return open_unless_unnamed(real, path, flags, mode);
}

// The name that a build with 64-bit file offsets calls. Where a long is 64
// bits wide the two are one call, as in the C library itself.
static_assert(sizeof(long) == 8, "open64 differs from open here: pass it on to the real open64");
extern "C" int open64(const char* path, int flags, ...) __attribute__((alias("open")));

#pragma once
// Lowers the largest file this process, and every process it starts from
// now on, may write, so that a write fails the way a full disk makes it
// fail, whoever the user is. The limit and the signal's disposition are
// inherited by child processes, so a renderer started meanwhile fails too.

#include <sys/resource.h>

#include <csignal>

namespace zelva::test_support {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
        // Otherwise going over the limit kills the process.
        saved_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, saved_handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*saved_handler_)(int) = SIG_DFL;
};

}  // namespace zelva::test_support

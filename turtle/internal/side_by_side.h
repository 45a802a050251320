#pragma once
// Work split into pieces that run side by side: a team of threads kept for
// a run, which normalization hands its slices of the command file.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zelva::turtle {

class SideBySide {
public:
    using Piece = std::function<void(std::size_t)>;

    // Starts no thread yet: a run starts as many of threads - 1 helpers as
    // its pieces can use, or as the system allows (fewer only take longer).
    explicit SideBySide(int threads);
    ~SideBySide();
    SideBySide(const SideBySide&) = delete;
    SideBySide& operator=(const SideBySide&) = delete;

    // The helpers it may start and this thread.
    int threads() const { return threads_; }

    // Runs piece(0) .. piece(count - 1) on the helpers and this thread, and
    // returns once every piece has; rethrows the first exception a piece
    // threw (the pieces not yet begun are then skipped). One caller at a time.
    void run(std::size_t count, const Piece& piece);

private:
    // Starts helpers until `wanted` are, as far as it may and can.
    void start_helpers(std::size_t wanted);
    void serve();
    // Takes pieces of the current run until none is left; with the lock held
    // on entry and return.
    void take(std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable done_;
    const Piece* piece_ = nullptr;
    std::size_t count_ = 0;
    std::size_t next_ = 0;
    std::size_t finished_ = 0;
    int waiting_ = 0;  // helpers waiting for a piece
    bool stopping_ = false;
    std::exception_ptr failure_;
    const int threads_;
    bool refused_ = false;  // the system would start no more helpers
    std::vector<std::thread> helpers_;
};

}  // namespace zelva::turtle

#include "turtle/internal/side_by_side.h"

#include <algorithm>
#include <system_error>

namespace zelva::turtle {

SideBySide::SideBySide(int threads) : threads_(std::max(threads, 1))
{}

void SideBySide::start_helpers(std::size_t wanted)
{
    wanted = std::min(wanted, static_cast<std::size_t>(threads_ - 1));
    try {
        while (!refused_ && helpers_.size() < wanted)
            helpers_.emplace_back([this] { serve(); });
    } catch (const std::system_error&) {
        // The helpers started are enough: this thread takes what is left.
        refused_ = true;
    }
}

SideBySide::~SideBySide()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_.notify_all();
    for (std::thread& helper : helpers_)
        helper.join();
}

void SideBySide::run(std::size_t count, const Piece& piece)
{
    if (count > 1) start_helpers(count - 1);
    std::unique_lock lock(mutex_);
    piece_ = &piece;
    count_ = count;
    next_ = 0;
    finished_ = 0;
    failure_ = nullptr;
    take(lock);
    done_.wait(lock, [this] { return finished_ == count_; });
    piece_ = nullptr;
    if (failure_) std::rethrow_exception(failure_);
}

void SideBySide::serve()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        ++waiting_;
        work_.wait(lock, [this] { return stopping_ || (piece_ && next_ < count_); });
        --waiting_;
        if (stopping_) return;
        take(lock);
    }
}

void SideBySide::take(std::unique_lock<std::mutex>& lock)
{
    while (piece_ && next_ < count_) {
        const std::size_t index = next_++;
        // Each thread that takes a piece wakes the next while pieces are
        // left, so that the caller pays for one wake-up, not for all.
        if (next_ < count_ && waiting_ > 0) work_.notify_one();
        const Piece& piece = *piece_;
        lock.unlock();
        std::exception_ptr failure;
        try {
            piece(index);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        if (failure && !failure_) {
            failure_ = failure;
            // Skip what is not begun; those begun still finish.
            finished_ += count_ - next_;
            next_ = count_;
        }
        if (++finished_ == count_) done_.notify_one();
    }
}

}  // namespace zelva::turtle

#pragma once
// A line on standard error that tells how far long work has come, kept up
// to date in place: only when standard error is a terminal, and only once
// the work has taken a second, so short work and logs show nothing.

#include <chrono>
#include <cstddef>

namespace zelva::render {

class ProgressLine {
public:
    ProgressLine();
    // Clears the line, if it was shown.
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void frames(std::size_t done, std::size_t total);

private:
    using Clock = std::chrono::steady_clock;

    bool terminal_;
    Clock::time_point start_ = Clock::now();
    Clock::time_point shown_at_{};
    bool shown_ = false;
};

}  // namespace zelva::render

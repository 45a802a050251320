/*
 * Redraws a single progress line in place each time frames() gets past its time limits, and wipes
 * it on destruction.
 */
#include "progress_line.h"

#include <cstdio>
#include <unistd.h>

namespace zelva::render {
namespace {

constexpr auto kQuietTime = std::chrono::seconds(1);
constexpr auto kRefreshTime = std::chrono::milliseconds(100);

}  // namespace

ProgressLine::ProgressLine() : terminal_(isatty(STDERR_FILENO) == 1)
{}

ProgressLine::~ProgressLine()
{
    if (shown_) std::fputs("\r\033[K", stderr);
}

void ProgressLine::frames(std::size_t done, std::size_t total)
{
    if (!terminal_) return;
    const Clock::time_point now = Clock::now();
    // The last frame skips the refresh wait, so the full count is shown, but not the quiet time.
    if (now - start_ < kQuietTime || (shown_ && now - shown_at_ < kRefreshTime && done < total)) return;
    std::fprintf(stderr, "\rzelva-render: frame %zu of %zu\033[K", done, total);
    std::fflush(stderr);
    shown_ = true;
    shown_at_ = now;
}

}  // namespace zelva::render

#pragma once
// What a run does after every forward move in the window: keeps the
// window responsive and the picture on screen current without paying for it
// after every move.
//
// A run makes up to millions of moves; processing events costs microseconds
// and a full repaint up to a millisecond, so neither may follow every move.
// Reading the steady clock costs some tens of nanoseconds, so the pacer reads
// it after each move and processes pending events once at least 2 ms have
// passed since the last processing (clicks, keys and the move limit act
// within a few ms), and asks for a repaint at most every 16 ms (about the
// display's frame rate), and only when the picture changed.

#include <chrono>

class PictureView;

class RunPacer {
public:
    explicit RunPacer(PictureView& view) : view_(view) {}

    // Runs after every forward move.
    void afterMove();

private:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration kEventInterval = std::chrono::milliseconds(2);
    static constexpr Clock::duration kRepaintInterval = std::chrono::milliseconds(16);

    void processEvents(Clock::time_point now);

    PictureView& view_;
    Clock::time_point lastEvents_ = Clock::now();
    Clock::time_point lastRepaint_ = lastEvents_;
};

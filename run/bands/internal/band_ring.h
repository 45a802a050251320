#pragma once
// Hands lines from the one thread that produces them to the threads that
// draw them, band by band.
//
// The picture's rows are cut into bands. A band's lines must be drawn in the
// order they came, but different bands are independent, so "draw batch k in
// band b" is a task that may run on any thread once batch k - 1 is drawn in
// band b. Batches live in a fixed ring of slots: the producer fills one while
// the others wait to be drawn, and it waits for a slot to be drawn in every
// band before it fills the slot again, so memory stays the same whatever the
// number of lines. A producer that has to wait draws tasks meanwhile.
//
// One mutex guards the bookkeeping. A batch slot is written only by the
// producer while no band still has it to draw, and read by the drawing
// threads only after it was published; both hand-overs pass the mutex.
// Nobody is woken who has nothing to do, and the producer wakes one thread
// at most: a published batch wakes one idle drawing thread, which wakes
// another before it draws while another task is ready, and so on; a drawn
// task wakes the producer only when it waits for a slot or for the end; a
// thread that has drawn a task goes on to the next one itself, the only one
// its task can have made ready.

#include "picture/pen_line.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

namespace zelva::run {

using LineBatch = std::span<const picture::PenLine>;

struct RowBand {
    int first_row;
    int last_row;
};

// `count` bands of nearly equal height covering rows 0..height - 1.
std::vector<RowBand> split_rows(int height, int count);

class BandRing {
public:
    using DrawTask = std::function<void(LineBatch, RowBand)>;

    // `slots` batches of up to `batch_lines` lines each; both at least 1.
    BandRing(std::vector<RowBand> bands, int slots, std::size_t batch_lines, DrawTask draw);

    // Producer: adds a line to the batch being filled; publishes the batch
    // when it is full. Rethrows a drawing thread's exception. Inline: the
    // producer hands on every line.
    void add(const picture::PenLine& line)
    {
        // The slot being filled is the producer's alone: no lock.
        *next_line_++ = line;
        if (next_line_ == slot_end_) publish();
    }
    // Producer: publishes what is left and draws until every band has drawn
    // every batch. Rethrows a drawing thread's exception.
    void finish();

    // Drawing thread: draws tasks until the producer has finished and no task
    // is left, or drawing failed, or the ring is stopped. Never throws: an
    // exception from drawing is kept for the producer.
    void serve();

    // Makes every thread in serve() return soon, drawn or not.
    void stop();

    // Called on the producer's thread, the lock released, when a batch is
    // published and the slot to fill next is still to be drawn in some band:
    // the producer is about to wait for the drawing, and another thread may
    // serve. Empty: none.
    void on_falling_behind(std::function<void()> call) { falling_behind_ = std::move(call); }

private:
    struct BandState {
        RowBand rows;
        std::uint64_t drawn = 0;  // batches drawn in this band
        bool busy = false;
    };
    struct Task {
        std::size_t band;
        std::uint64_t batch;
    };

    void publish();
    // Producer, with the lock held: draws tasks or waits until `done()`;
    // rethrows a drawing thread's exception.
    template <typename Done>
    void wait_drawing(std::unique_lock<std::mutex>& lock, Done done);
    // With the lock held: the band furthest behind that is free and has a
    // published batch left to draw.
    std::optional<Task> next_task() const;
    // Runs a task with the lock released; a drawing thread first wakes an
    // idle one where another task is ready, so that the producer pays for
    // one wake-up a batch, however many threads draw it.
    void run(std::unique_lock<std::mutex>& lock, Task task, bool wake_next = false);
    bool slot_free(std::uint64_t batch) const;
    bool all_drawn() const;
    void rethrow_failure() const;

    // The start of the slot of `batch`.
    picture::PenLine* slot_of(std::uint64_t batch) { return slots_[batch % slots_.size()].data(); }

    DrawTask draw_;
    std::function<void()> falling_behind_;
    std::vector<std::vector<picture::PenLine>> slots_;  // each batch_lines_ long
    std::size_t batch_lines_;
    // The producer's own: where the next line goes in the slot being filled.
    picture::PenLine* next_line_ = nullptr;
    picture::PenLine* slot_end_ = nullptr;

    std::mutex mutex_;
    std::condition_variable work_;  // drawing threads wait here for a task
    std::condition_variable drawn_;  // the producer waits here for a task to be drawn
    int idle_ = 0;  // drawing threads waiting on work_
    bool producer_waits_ = false;
    std::vector<BandState> bands_;
    std::uint64_t published_ = 0;  // batches published; the next goes to slot published_ % slots
    std::vector<std::size_t> batch_sizes_;  // the lines of the batch in each slot, once published
    bool finished_ = false;
    bool stopped_ = false;
    std::exception_ptr failure_;
};

}  // namespace zelva::run

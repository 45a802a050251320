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
// A batch holds its lines in four bytes each where it can: a line that
// starts where the one before it ended, with the same pen, as the step
// from its start to its end, when that fits in 16 bits a coordinate; any
// other line whole, beside the steps. What costs the producer is writing a
// slot again after drawing threads on other cores have read it: each of its
// cache lines must first be taken back from their caches, and where the
// threads run on different core complexes that is slow. Whole lines of 28
// bytes cost the million-move example on two threads 66 ms (median; 45 ms
// at best), steps of 4 bytes 52 ms; on x86 the steps are stored past the
// producer's cache (streaming stores), which waits for no cache line at
// all: 48 ms, against 58 ms on one thread. Each band turns the steps back
// into lines and passes over those that cannot reach its rows.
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
#include "turtle/wrapping.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
#include <emmintrin.h>
#define ZELVA_STREAMING_STORES 1
#endif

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
    // Draws lines in a band: those of a batch that may reach the band's rows
    // (picture::may_reach_rows) come to it in order, in one piece or in
    // several.
    using DrawTask = std::function<void(LineBatch, RowBand)>;

    // `slots` batches of up to `batch_lines` lines each, of which an eighth
    // may start elsewhere than the one before ended; both at least 1.
    BandRing(std::vector<RowBand> bands, int slots, std::size_t batch_lines, DrawTask draw);

    // Producer: adds a line to the batch being filled; publishes the batch
    // when it is full. Rethrows a drawing thread's exception. Inline: the
    // producer hands on every line. The slot being filled is the
    // producer's alone: no lock.
    void add(const picture::PenLine& line)
    {
        if (chained_ && line.from == last_to_ && line.pen == pen_) {
            const std::int32_t dx = turtle::wrap_sub(line.to.x, line.from.x);
            const std::int32_t dy = turtle::wrap_sub(line.to.y, line.from.y);
            if (fits_a_step(dx) && fits_a_step(dy)) {
                store_step(static_cast<std::uint16_t>(dx)
                           | std::uint32_t{static_cast<std::uint16_t>(dy)} << 16);
                last_to_ = line.to;
                if (next_step_ == steps_end_) publish();
                return;
            }
        }
        add_whole(line);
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
    // A batch in a slot: a step for each line, and the lines kept whole in
    // order, one for each step that is kWholeLine.
    struct Slot {
        std::vector<std::uint32_t> steps;
        std::vector<picture::PenLine> whole_lines;
        std::size_t step_count = 0;  // once published
    };
    // The low half of a step, its x, is never -32768: that marks a line kept whole.
    static constexpr std::uint32_t kWholeLine = 0x8000;
    static constexpr std::uint32_t kLongestStep = 32767;
    static bool fits_a_step(std::int32_t d)
    {
        return static_cast<std::uint32_t>(d) + kLongestStep <= 2 * kLongestStep;
    }

    // Stores the next step of the slot being filled.
    void store_step(std::uint32_t step)
    {
#ifdef ZELVA_STREAMING_STORES
        _mm_stream_si32(reinterpret_cast<int*>(next_step_), static_cast<int>(step));
#else
        *next_step_ = step;
#endif
        ++next_step_;
    }
    // Makes the steps stored visible to the thread that takes the lock next:
    // streaming stores are not ordered with the others.
    static void order_steps()
    {
#ifdef ZELVA_STREAMING_STORES
        _mm_sfence();
#endif
    }

    void add_whole(const picture::PenLine& line)
    {
        store_step(kWholeLine);
        *next_whole_++ = line;
        last_to_ = line.to;
        pen_ = line.pen;
        chained_ = true;
        if (next_step_ == steps_end_ || next_whole_ == wholes_end_) publish();
    }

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

    Slot& slot_of(std::uint64_t batch)
    {
        return slots_[batch % slots_.size()];
    }
    // The producer starts to fill the slot of batch published_.
    void start_batch();
    // Draws a batch's lines in `rows`, turned back into whole lines a few at a time.
    void draw_batch(const Slot& slot, RowBand rows) const;

    DrawTask draw_;
    std::function<void()> falling_behind_;
    std::vector<Slot> slots_;
    // The producer's own: where the next step and line kept whole go in the
    // slot being filled, and the line before, which the next may go on from.
    std::uint32_t* next_step_ = nullptr;
    std::uint32_t* steps_end_ = nullptr;
    picture::PenLine* next_whole_ = nullptr;
    picture::PenLine* wholes_end_ = nullptr;
    bool chained_ = false;
    Point last_to_;
    Pen pen_;

    std::mutex mutex_;
    std::condition_variable work_;  // drawing threads wait here for a task
    std::condition_variable drawn_;  // the producer waits here for a task to be drawn
    int idle_ = 0;  // drawing threads waiting on work_
    bool producer_waits_ = false;
    std::vector<BandState> bands_;
    std::uint64_t published_ = 0;  // batches published; the next goes to slot published_ % slots
    bool finished_ = false;
    bool stopped_ = false;
    std::exception_ptr failure_;
};

}  // namespace zelva::run

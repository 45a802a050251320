#include "run/bands/internal/band_ring.h"

#include <algorithm>
#include <array>
#include <utility>

namespace zelva::run {

std::vector<RowBand> split_rows(int height, int count)
{
    std::vector<RowBand> bands;
    for (int band = 0; band < count; ++band) {
        // Each band ends where the next begins, so no row is lost or shared: height 10 in 3 bands
        // gives rows 0-2, 3-5 and 6-9. With more bands than rows some come out empty and are
        // dropped.
        const int first = height * band / count;
        const int end = height * (band + 1) / count;
        if (first < end) bands.push_back({first, end - 1});
    }
    return bands;
}

BandRing::BandRing(std::vector<RowBand> bands, int slots, std::size_t batch_lines, DrawTask draw)
    : draw_(std::move(draw)),
      slots_(static_cast<std::size_t>(slots))
{
    // Lines kept whole are few where lines are many: an eighth of the
    // batch, which publishes early should they fill first.
    for (Slot& slot : slots_) {
        slot.steps.resize(batch_lines);
        slot.whole_lines.resize(std::max<std::size_t>(batch_lines / 8, 1));
    }
    for (const RowBand& rows : bands)
        bands_.push_back({rows});
    start_batch();
}

void BandRing::start_batch()
{
    Slot& slot = slot_of(published_);
    next_step_ = slot.steps.data();
    steps_end_ = next_step_ + slot.steps.size();
    next_whole_ = slot.whole_lines.data();
    wholes_end_ = next_whole_ + slot.whole_lines.size();
    // A batch is drawn on its own: its first line is kept whole.
    chained_ = false;
}

void BandRing::publish()
{
    order_steps();
    std::unique_lock lock(mutex_);
    slot_of(published_).step_count = static_cast<std::size_t>(next_step_ - slot_of(published_).steps.data());
    ++published_;
    if (falling_behind_ && !slot_free(published_)) {
        lock.unlock();
        falling_behind_();
        lock.lock();
    }
    // One thread: it wakes the next if there is more to draw.
    if (idle_ > 0) work_.notify_one();
    // The next batch reuses the slot of the batch `slots` before it.
    // Nothing is written there until the wait is over, and nothing at all
    // once it has thrown.
    start_batch();
    wait_drawing(lock, [this] { return slot_free(published_); });
}

void BandRing::finish()
{
    order_steps();
    std::unique_lock lock(mutex_);
    const auto left = static_cast<std::size_t>(next_step_ - slot_of(published_).steps.data());
    if (left > 0) {
        slot_of(published_).step_count = left;
        ++published_;
        start_batch();
    }
    finished_ = true;
    if (idle_ > 0) work_.notify_all();
    wait_drawing(lock, [this] { return all_drawn(); });
}

template <typename Done>
void BandRing::wait_drawing(std::unique_lock<std::mutex>& lock, Done done)
{
    while (!failure_ && !done()) {
        if (const auto task = next_task()) {
            run(lock, *task);
            continue;
        }
        producer_waits_ = true;
        drawn_.wait(lock);
        producer_waits_ = false;
    }
    rethrow_failure();
}

void BandRing::serve()
{
    std::unique_lock lock(mutex_);
    while (!failure_ && !stopped_) {
        if (const auto task = next_task()) {
            run(lock, *task, true);
        } else if (finished_) {
            // Bands still busy are in other hands, which go on to whatever
            // follows in them.
            return;
        } else {
            ++idle_;
            work_.wait(lock);
            --idle_;
        }
    }
}

void BandRing::stop()
{
    const std::lock_guard lock(mutex_);
    stopped_ = true;
    work_.notify_all();
}

std::optional<BandRing::Task> BandRing::next_task() const
{
    std::optional<Task> task;
    for (std::size_t band = 0; band < bands_.size(); ++band) {
        const BandState& state = bands_[band];
        if (state.busy || state.drawn == published_) continue;
        // drawn doubles as the number of the band's next batch. On a tie the lowest band wins.
        if (!task || state.drawn < task->batch) task = Task{band, state.drawn};
    }
    return task;
}

void BandRing::run(std::unique_lock<std::mutex>& lock, Task task, bool wake_next)
{
    BandState& state = bands_[task.band];
    state.busy = true;
    if (wake_next && idle_ > 0 && next_task()) work_.notify_one();
    const Slot& slot = slot_of(task.batch);
    const RowBand rows = state.rows;
    lock.unlock();
    std::exception_ptr failure;
    try {
        draw_batch(slot, rows);
    } catch (...) {
        failure = std::current_exception();
    }
    lock.lock();
    state.busy = false;
    ++state.drawn;
    if (failure && !failure_) {
        failure_ = failure;
        // Every thread is to return.
        work_.notify_all();
    }
    if (producer_waits_) drawn_.notify_one();
}

void BandRing::draw_batch(const Slot& slot, RowBand rows) const
{
    // Every band goes through every line: those that cannot reach its rows
    // are passed over as they are turned back, and the others drawn a few
    // hundred at a time from a piece that stays in the cache.
    constexpr std::size_t kPiece = 256;
    std::array<picture::PenLine, kPiece> piece;
    std::size_t lines = 0;
    const picture::PenLine* whole = slot.whole_lines.data();
    picture::PenLine line;
    for (std::size_t i = 0; i < slot.step_count; ++i) {
        const std::uint32_t step = slot.steps[i];
        if ((step & 0xFFFF) == kWholeLine) {
            line = *whole++;
        } else {
            line.from = line.to;
            line.to.x = turtle::wrap_add(line.to.x, static_cast<std::int16_t>(step & 0xFFFF));
            line.to.y = turtle::wrap_add(line.to.y, static_cast<std::int16_t>(step >> 16));
        }
        if (!picture::may_reach_rows(line, rows.first_row, rows.last_row)) continue;
        piece[lines++] = line;
        if (lines == kPiece) {
            draw_(LineBatch(piece.data(), lines), rows);
            lines = 0;
        }
    }
    if (lines > 0) draw_(LineBatch(piece.data(), lines), rows);
}

bool BandRing::slot_free(std::uint64_t batch) const
{
    if (batch < slots_.size()) return true;
    // With 8 slots, batch 8 reuses the slot of batch 0, so every band must have drawn at least 1.
    const std::uint64_t previous = batch - slots_.size();
    return std::all_of(bands_.begin(), bands_.end(),
                       [previous](const BandState& band) { return band.drawn > previous; });
}

bool BandRing::all_drawn() const
{
    return std::all_of(bands_.begin(), bands_.end(),
                       [this](const BandState& band) { return band.drawn == published_; });
}

void BandRing::rethrow_failure() const
{
    if (failure_) std::rethrow_exception(failure_);
}

}  // namespace zelva::run

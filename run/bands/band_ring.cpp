#include "run/bands/internal/band_ring.h"

#include <algorithm>
#include <utility>

namespace zelva::run {

std::vector<RowBand> split_rows(int height, int count)
{
    std::vector<RowBand> bands;
    for (int band = 0; band < count; ++band) {
        const int first = height * band / count;
        const int end = height * (band + 1) / count;
        if (first < end) bands.push_back({first, end - 1});
    }
    return bands;
}

BandRing::BandRing(std::vector<RowBand> bands, int slots, std::size_t batch_lines, DrawTask draw)
    : draw_(std::move(draw)),
      slots_(static_cast<std::size_t>(slots)),
      batch_lines_(batch_lines)
{
    for (std::vector<picture::PenLine>& slot : slots_)
        slot.resize(batch_lines_);
    batch_sizes_.resize(slots_.size());
    next_line_ = slot_of(0);
    slot_end_ = next_line_ + batch_lines_;
    for (const RowBand& rows : bands)
        bands_.push_back({rows});
}

void BandRing::publish()
{
    std::unique_lock lock(mutex_);
    batch_sizes_[published_ % slots_.size()] = static_cast<std::size_t>(next_line_ - slot_of(published_));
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
    next_line_ = slot_of(published_);
    slot_end_ = next_line_ + batch_lines_;
    wait_drawing(lock, [this] { return slot_free(published_); });
}

void BandRing::finish()
{
    std::unique_lock lock(mutex_);
    const auto left = static_cast<std::size_t>(next_line_ - slot_of(published_));
    if (left > 0) {
        batch_sizes_[published_ % slots_.size()] = left;
        ++published_;
        next_line_ = slot_of(published_);
        slot_end_ = next_line_ + batch_lines_;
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
        if (!task || state.drawn < task->batch) task = Task{band, state.drawn};
    }
    return task;
}

void BandRing::run(std::unique_lock<std::mutex>& lock, Task task, bool wake_next)
{
    BandState& state = bands_[task.band];
    state.busy = true;
    if (wake_next && idle_ > 0 && next_task()) work_.notify_one();
    const LineBatch batch(slot_of(task.batch), batch_sizes_[task.batch % slots_.size()]);
    const RowBand rows = state.rows;
    lock.unlock();
    std::exception_ptr failure;
    try {
        draw_(batch, rows);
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

bool BandRing::slot_free(std::uint64_t batch) const
{
    if (batch < slots_.size()) return true;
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

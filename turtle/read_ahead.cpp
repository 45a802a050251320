#include "turtle/internal/read_ahead.h"

#include "turtle/internal/move_parts.h"
#include "turtle/no_canvas.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <exception>
#include <limits>
#include <mutex>
#include <span>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace zelva::turtle {
namespace {

constexpr std::uint64_t kNone = std::numeric_limits<std::uint64_t>::max();

// A command as its reads left it.
struct ReadCommand {
    std::array<std::int32_t, 3> values{};  // what each number read that took a digit set its cell to
    std::uint32_t end = 0;  // where its reads stopped, in its chunk's text
    std::int16_t first_byte = 0;
    std::uint8_t numbers_read = 0;  // bit i: number read i took a digit
};

// The estimate for a forward move off the axes, worked out for the heading
// the move will have.
struct MoveEstimate {
    std::int32_t heading;
    exact::CosineSineEstimate estimate;
};

// The reads of the turtle, recorded as they are made from a chunk's text.
struct ChunkText {
    TextSource& text;
    std::vector<ReadCommand>& commands;
    int number = 0;  // the next number read of the last command
    std::size_t failed_reads = 0;  // number reads that took no digit
};

bool read_word(ChunkText& chunk, int& first_byte, NoObserver&)
{
    const bool read = read_word(chunk.text, first_byte);
    chunk.commands.push_back({});
    chunk.commands.back().first_byte = static_cast<std::int16_t>(first_byte);
    chunk.number = 0;
    return read;
}

NumberRead read_number(ChunkText& chunk, std::int32_t& cell, NoObserver&)
{
    const NumberRead number = read_number(chunk.text, cell);
    chunk.failed_reads += !number.read;
    ReadCommand& command = chunk.commands.back();
    if (number.read && chunk.number < 3) {
        command.values[static_cast<std::size_t>(chunk.number)] = cell;
        command.numbers_read |= static_cast<std::uint8_t>(1u << chunk.number);
    }
    ++chunk.number;
    return number;
}

// The moves wait for the estimates.
TurtlePoint moved_forward(ChunkText&, TurtlePoint from, std::int32_t, std::int32_t)
{
    return from;
}

// The reads of a chunk's commands made again, from what they left: the
// turtle goes through them once more from the state the chunk starts with.
// Each move off the axes takes the next estimate from `estimates`, or,
// while they are being worked out, adds it there.
class Replay {
public:
    Replay() = default;
    Replay(const std::vector<ReadCommand>& commands, std::vector<MoveEstimate>* estimates, bool working_out)
        : next_(commands.data()),
          end_(commands.data() + commands.size()),
          estimates_(estimates),
          working_out_(working_out)
    {}

    bool has_next() const { return next_ != end_; }
    // The command read last; none before the first.
    const ReadCommand* last() const { return last_; }

    bool word(int& first_byte)
    {
        last_ = next_++;
        first_byte = last_->first_byte;
        number_ = 0;
        return true;
    }

    NumberRead number(std::int32_t& cell)
    {
        NumberRead number;
        if (number_ < 3 && (last_->numbers_read >> number_ & 1)) {
            cell = last_->values[static_cast<std::size_t>(number_)];
            number.read = true;
        }
        ++number_;
        return number;
    }

    TurtlePoint move(TurtlePoint from, std::int32_t heading, std::int32_t n)
    {
        if (const auto along_an_axis = axis_move(from, heading, n)) return *along_an_axis;
        if (working_out_) {
            if (estimates_) estimates_->push_back({heading, heading_estimate(heading)});
            return from;
        }
        // The estimates were worked out for these very headings; should one
        // differ, the move works out its own.
        if (estimates_ && taken_ < estimates_->size() && (*estimates_)[taken_].heading == heading) {
            return trigonometric_move(from, heading, n, (*estimates_)[taken_++].estimate);
        }
        return forward_move(from, heading, n);
    }

private:
    const ReadCommand* next_ = nullptr;
    const ReadCommand* end_ = nullptr;
    const ReadCommand* last_ = nullptr;
    std::vector<MoveEstimate>* estimates_ = nullptr;
    std::size_t taken_ = 0;
    int number_ = 0;
    bool working_out_ = false;
};

bool read_word(Replay& replay, int& first_byte, NoObserver&)
{
    return replay.word(first_byte);
}

NumberRead read_number(Replay& replay, std::int32_t& cell, NoObserver&)
{
    return replay.number(cell);
}

bool has_command(const Replay& replay)
{
    return replay.has_next();
}

TurtlePoint moved_forward(Replay& replay, TurtlePoint from, std::int32_t heading, std::int32_t n)
{
    return replay.move(from, heading, n);
}

// A turtle's state with this heading and argument cell.
TurtleState facing(std::int32_t heading, std::int32_t argument)
{
    TurtleState state;
    state.heading = heading;
    state.argument = argument;
    return state;
}

// The turtle over a chunk's commands with nothing drawn: its state after
// them, from `start`.
template <typename Source>
TurtleState went_through(Source& source, const TurtleState& start)
{
    NoObserver nothing;
    NoCanvas no_canvas;
    const AfterMoveHook nothing_after = [] {};
    Turtle<NoObserver, Source> turtle(source, nothing, no_canvas, nothing_after, start);
    while (has_command(source))
        turtle.step();
    return turtle.state();
}

// One chunk of the work file, as read and settled.
struct Chunk {
    enum class Stage { reading, read, settled, estimating, estimated };

    std::uint64_t file_from = 0;  // where its bytes begin in the work file
    std::vector<unsigned char> bytes;
    std::vector<ReadCommand> commands;
    std::vector<MoveEstimate> estimates;
    Stage stage = Stage::reading;

    // Offsets in the chunk's text: its own bytes' text is [0, length).
    std::uint64_t length = 0;
    std::uint64_t first_start = kNone;  // where its first word starts (after the guess)
    std::uint64_t next_start
        = kNone;  // where the word after its last command starts, at or past the next guess

    // What the commands do to the heading and the argument cell, from a
    // heading of 0: turn + turn_per_argument * the argument it starts with.
    std::int32_t turn = 0;
    std::int32_t turn_per_argument = 0;
    bool sets_argument = false;
    std::int32_t argument_out = 0;

    // Settled in order.
    std::uint64_t text_from = 0;  // its text's offset in the run's work text
    std::int32_t heading_in = 0;
    std::int32_t argument_in = 0;
};

// The argument cell's value a chunk is read with: one its commands are
// unlikely to set, so that reading it afterwards tells whether they did.
constexpr std::int32_t kUnlikelyArgument = std::numeric_limits<std::int32_t>::min();

// The carriage returns among `bytes`, eight at a time.
std::uint64_t count_carriage_returns(std::span<const unsigned char> bytes)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
    constexpr std::uint64_t kLow16 = 0x00FF00FF00FF00FFu;
    std::uint64_t count = 0;
    std::size_t at = 0;
    while (at + 8 <= bytes.size()) {
        // Bytes of 0 or 1 in each lane, at most 255 words before they are summed.
        std::uint64_t lanes = 0;
        for (int word = 0; word < 255 && at + 8 <= bytes.size(); ++word, at += 8) {
            std::uint64_t eight = 0;
            std::memcpy(&eight, bytes.data() + at, 8);
            const std::uint64_t x = eight ^ (kOnes * '\r');
            // A lane's top bit where its byte of x is zero, with no carry between lanes.
            lanes += ~(((x & kLow7) + kLow7) | x | kLow7) >> 7;
        }
        const std::uint64_t pairs = (lanes & kLow16) + (lanes >> 8 & kLow16);
        count += (pairs * 0x0001000100010001u) >> 48;
    }
    for (; at < bytes.size(); ++at)
        count += bytes[at] == '\r';
    return count;
}

// Just after the first line end at or after `from` in `text`; kNone when
// there is none.
std::uint64_t guess_after(std::uint64_t from, std::string_view text)
{
    if (from >= text.size()) return kNone;
    const auto line_end = text.find('\n', static_cast<std::size_t>(from));
    return line_end == std::string_view::npos ? kNone : line_end + 1;
}

// Reads the chunk's commands from its guessed start (the text's start for
// the first chunk) until its next word starts at or past the next chunk's
// guess, or a read reaches the end of its bytes, whose command is then
// dropped: past the bytes it would have read on.
void read_chunk(Chunk& chunk, bool first, std::size_t own_bytes)
{
    const std::size_t own = std::min(own_bytes, chunk.bytes.size());
    chunk.length = own - count_carriage_returns(std::span<const unsigned char>(chunk.bytes).first(own));

    TextSource text(std::string_view(reinterpret_cast<const char*>(chunk.bytes.data()), chunk.bytes.size()));
    // The text as the rules leave it: a TextSource in memory holds it whole.
    const auto available = text.available();
    const std::string_view all(reinterpret_cast<const char*>(available.data()), available.size());
    const std::uint64_t start = first ? 0 : guess_after(0, all);
    const std::uint64_t next_guess = guess_after(chunk.length, all);
    if (start == kNone) return;
    text.consume(static_cast<std::size_t>(start));

    ChunkText source{text, chunk.commands};
    NoObserver nothing;
    NoCanvas no_canvas;
    const AfterMoveHook nothing_after = [] {};
    Turtle<NoObserver, ChunkText> turtle(source, nothing, no_canvas, nothing_after,
                                         facing(0, kUnlikelyArgument));
    bool dropped = false;
    for (;;) {
        skip_white_space(text, nothing);
        if (text.peek() == TextSource::kEnd) break;
        const std::uint64_t word_start = text.offset();
        if (chunk.first_start == kNone) chunk.first_start = word_start;
        if (word_start >= next_guess) {
            chunk.next_start = word_start;
            break;
        }
        turtle.step();
        if (text.available().empty()) {
            chunk.commands.pop_back();
            dropped = true;
            break;
        }
        chunk.commands.back().end = static_cast<std::uint32_t>(text.offset());
    }
    // What the commands do to the heading and the argument cell. Where no
    // number read failed, the heading owes nothing to the argument before
    // them, and the reading's own state tells it all unless the cell may
    // not have been set.
    const TurtleState after = turtle.state();
    if (!dropped && source.failed_reads == 0 && after.argument != kUnlikelyArgument) {
        chunk.turn = after.heading;
        chunk.turn_per_argument = 0;
        chunk.sets_argument = true;
        chunk.argument_out = after.argument;
        return;
    }
    // Else gone through again, for an argument of 0 and of 1 before them.
    Replay with_zero(chunk.commands, nullptr, true);
    const TurtleState zero = went_through(with_zero, facing(0, 0));
    Replay with_one(chunk.commands, nullptr, true);
    const TurtleState one = went_through(with_one, facing(0, 1));
    chunk.turn = zero.heading;
    chunk.turn_per_argument = wrap_sub(one.heading, zero.heading);
    chunk.sets_argument = zero.argument == one.argument;
    chunk.argument_out = zero.argument;
}

void work_out_estimates(Chunk& chunk)
{
    Replay replay(chunk.commands, &chunk.estimates, true);
    went_through(replay, facing(chunk.heading_in, chunk.argument_in));
}

// Reads the whole of the work file's bytes [from, from + size) that are there.
void read_bytes(int file, std::uint64_t from, std::size_t size, std::vector<unsigned char>& bytes)
{
    bytes.resize(size);
    std::size_t got = 0;
    while (got < size) {
        const ssize_t step = pread(file, bytes.data() + got, size - got, static_cast<off_t>(from + got));
        if (step < 0 && errno == EINTR) continue;
        if (step <= 0) break;
        got += static_cast<std::size_t>(step);
    }
    bytes.resize(got);
}

// The chunks read ahead, on helper threads and on the run's own while it
// waits, and gone through by the run's loop in order as its source.
class ReadAhead {
public:
    ReadAhead(int file, std::uint64_t file_size, const TurtleState& start, const ReadAheadSettings& settings)
        : file_(file),
          settings_(settings),
          chunk_count_((file_size + settings.chunk_bytes - 1) / settings.chunk_bytes),
          slots_(std::max<std::size_t>(settings.chunks_ahead, 1))
    {
        end_ = chunk_count_;
        carried_.heading = start.heading;
        carried_.argument = start.argument;
    }

    ~ReadAhead()
    {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        work_.notify_all();
        for (std::thread& helper : helpers_)
            helper.join();
    }

    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // Whether a command read ahead is next; waits for its chunk.
    bool has_command()
    {
        if (replay_.has_next()) return true;
        return next_chunk();
    }
    Replay& replay() { return replay_; }

    // Where the reading in order goes on: after the last command gone through.
    TextSource::Snapshot reading_point() const
    {
        if (current_ != kNone && replay_.last()) {
            const Chunk& chunk = slot(current_);
            return {chunk.text_from + replay_.last()->end, chunk.text_from, chunk.file_from, false};
        }
        return point_;
    }

private:
    Chunk& slot(std::uint64_t index) { return slots_[index % slots_.size()]; }
    const Chunk& slot(std::uint64_t index) const { return slots_[index % slots_.size()]; }

    // Leaves the chunk gone through for the next that has a command, once
    // it is estimated; false when none is left.
    bool next_chunk()
    {
        std::unique_lock lock(mutex_);
        do {
            if (current_ != kNone) {
                point_ = reading_point();
                released_ = current_ + 1;
                // A slot to read the next chunk into.
                work_.notify_one();
            }
            replay_ = Replay();
            const std::uint64_t next = current_ == kNone ? 0 : current_ + 1;
            if (!wait_for_chunk(lock, next)) return false;
            current_ = next;
            Chunk& chunk = slot(next);
            replay_ = Replay(chunk.commands, &chunk.estimates, false);
        } while (!replay_.has_next());
        return true;
    }

    // With the lock held: waits until chunk `next` is estimated, doing
    // tasks meanwhile; false when it is not read ahead.
    bool wait_for_chunk(std::unique_lock<std::mutex>& lock, std::uint64_t next)
    {
        for (bool behind = false;; behind = true) {
            if (next >= end_) return false;
            if (next < estimated_through_) return true;
            // The helpers are behind the loop: one more, while it may have
            // them and there is work for it beside the loop's own.
            if (!behind && tasks_left() > 1) {
                lock.unlock();
                start_helper();
                lock.lock();
                continue;
            }
            if (take_task(lock)) continue;
            loop_waits_ = true;
            ready_.wait(lock);
            loop_waits_ = false;
        }
    }

    // With the lock held: the chunks to read or estimate.
    std::uint64_t tasks_left() const
    {
        return (end_ > next_read_ ? end_ - next_read_ : 0) + (settled_ - next_estimate_);
    }

    // Starts a helper unless all it may have are started; the loop's own
    // thread alone starts them. One that cannot be started only leaves more
    // to the others.
    void start_helper()
    {
        if (static_cast<int>(helpers_.size()) >= settings_.helpers || no_more_helpers_) return;
        try {
            helpers_.emplace_back([this] { help(); });
        } catch (const std::system_error&) {
            no_more_helpers_ = true;
        }
    }

    void help()
    {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            if (!take_task(lock)) work_.wait(lock);
        }
    }

    // With the lock held: does one task, the estimates of a settled chunk
    // first, else the reading of the next chunk that has a free slot;
    // false when there is none.
    bool take_task(std::unique_lock<std::mutex>& lock)
    {
        if (stopping_) return false;
        if (next_estimate_ < settled_) {
            const std::uint64_t index = next_estimate_++;
            Chunk& chunk = slot(index);
            chunk.stage = Chunk::Stage::estimating;
            lock.unlock();
            run_task([&] { work_out_estimates(chunk); });
            lock.lock();
            chunk.stage = Chunk::Stage::estimated;
            while (estimated_through_ < settled_ && slot(estimated_through_).stage == Chunk::Stage::estimated)
                ++estimated_through_;
            if (loop_waits_) ready_.notify_one();
            return true;
        }
        if (next_read_ < end_ && next_read_ < released_ + slots_.size()) {
            const std::uint64_t index = next_read_++;
            Chunk& chunk = slot(index);
            chunk = Chunk{.file_from = index * settings_.chunk_bytes,
                          .bytes = std::move(chunk.bytes),
                          .commands = std::move(chunk.commands),
                          .estimates = std::move(chunk.estimates)};
            chunk.commands.clear();
            chunk.estimates.clear();
            lock.unlock();
            const bool read = run_task([&] {
                read_bytes(file_, chunk.file_from, settings_.chunk_bytes + settings_.overlap_bytes,
                           chunk.bytes);
                read_chunk(chunk, index == 0, settings_.chunk_bytes);
            });
            lock.lock();
            chunk.stage = Chunk::Stage::read;
            if (!read) end_ = std::min(end_, index);
            settle();
            return true;
        }
        return false;
    }

    template <typename Task>
    static bool run_task(Task task)
    {
        try {
            task();
            return true;
        } catch (...) {
            // Not read ahead: the loop reads it in order, and meets the failure there if it is one.
            return false;
        }
    }

    // With the lock held: settles the chunks read, in order, as far as they
    // go. A settled chunk's slot may be read into again once the loop is
    // through with it: what the next one needs of it is kept apart.
    void settle()
    {
        while (settled_ < end_ && settled_ < next_read_ && slot(settled_).stage == Chunk::Stage::read) {
            Chunk& chunk = slot(settled_);
            // The guess was right when the reading before goes on at this chunk's first word.
            if (settled_ > 0 && (chunk.first_start == kNone || chunk.first_start != carried_.first_start)) {
                end_ = settled_;
                break;
            }
            chunk.text_from = carried_.text_from;
            chunk.heading_in = carried_.heading;
            chunk.argument_in = carried_.argument;
            chunk.stage = Chunk::Stage::settled;
            ++settled_;
            // A chunk that stopped short of the next is the last one read ahead.
            if (chunk.next_start == kNone) {
                end_ = std::min(end_, settled_);
                break;
            }
            carried_.first_start = chunk.next_start - chunk.length;
            carried_.text_from = chunk.text_from + chunk.length;
            carried_.heading = wrap_add(
                chunk.heading_in, wrap_add(chunk.turn, wrap_mul(chunk.turn_per_argument, chunk.argument_in)));
            if (chunk.sets_argument) carried_.argument = chunk.argument_out;
        }
        if (loop_waits_) ready_.notify_one();
    }

    static std::int32_t wrap_mul(std::int32_t a, std::int32_t b)
    {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
    }

    const int file_;
    const ReadAheadSettings settings_;
    const std::uint64_t chunk_count_;
    std::vector<Chunk> slots_;

    std::mutex mutex_;
    std::condition_variable work_;  // helpers wait here
    std::condition_variable ready_;  // the loop waits here for its next chunk
    std::uint64_t next_read_ = 0;
    std::uint64_t settled_ = 0;
    std::uint64_t next_estimate_ = 0;
    std::uint64_t estimated_through_ = 0;  // chunks before it all estimated
    std::uint64_t released_ = 0;  // chunks before it gone through by the loop
    std::uint64_t end_ = 0;  // chunks from it on are not read ahead
    bool stopping_ = false;
    bool loop_waits_ = false;
    // What the next chunk to settle starts with, from the chunks before it.
    struct Carried {
        std::uint64_t first_start = 0;  // where its first word must start, in its text
        std::uint64_t text_from = 0;
        std::int32_t heading = 0;
        std::int32_t argument = 0;
    } carried_;
    // Started as the loop finds them behind: as many as keep it fed, however
    // many it may have.
    std::vector<std::thread> helpers_;
    bool no_more_helpers_ = false;

    // The loop's side, its own thread's alone.
    std::uint64_t current_ = kNone;
    Replay replay_;
    TextSource::Snapshot point_{};
};

bool read_word(ReadAhead& ahead, int& first_byte, NoObserver& observer)
{
    return read_word(ahead.replay(), first_byte, observer);
}

NumberRead read_number(ReadAhead& ahead, std::int32_t& cell, NoObserver& observer)
{
    return read_number(ahead.replay(), cell, observer);
}

bool has_command(ReadAhead& ahead)
{
    return ahead.has_command();
}

TurtlePoint moved_forward(ReadAhead& ahead, TurtlePoint from, std::int32_t heading, std::int32_t n)
{
    return moved_forward(ahead.replay(), from, heading, n);
}

// Started from the text's start, not yet advanced, its work text a regular file.
bool can_read_ahead(const Run::Inside& run)
{
    if (!run.text_file || run.ended || run.state.words != 0 || run.text.offset() != 0) return false;
    struct stat status {};
    return fstat(fileno(run.text_file.get()), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

LoopEnd run_loop_reading_ahead(Run::Inside& run, LoopGoal goal, const ReadAheadSettings& settings)
{
    NoObserver nothing;
    if (!can_read_ahead(run)) return run_loop(run, nothing, goal);
    struct stat status {};
    const int file = fileno(run.text_file.get());
    const std::uint64_t size = fstat(file, &status) == 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
    LoopEnd end;
    {
        ReadAhead ahead(file, size, run.state, settings);
        end = run_loop(run, ahead, nothing, goal);
        run.text.seek(ahead.reading_point());
    }
    if (end.stop != LoopStop::paused) return end;
    return run_loop(run, nothing, goal);
}

}  // namespace zelva::turtle

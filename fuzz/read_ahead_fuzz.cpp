// The run taken to its end with its work text read ahead in chunks side by
// side against the same run reading in order. Input: the move limit as
// four bytes, little-endian, then the command file.
//
// How the text is read ahead (the chunks' size, how far past its end each
// reads, how many chunks are read ahead, how many helper threads) is chosen
// from the input (input_choices.h), small chunks more often than large, so
// that guesses fall on every kind of byte. Both runs must make the same
// canvas calls, end in the same state and leave the reading at the same
// place in the work text.

#include "call_log.h"
#include "check.h"
#include "input_choices.h"
#include "run_input.h"
#include "support/scratch_dir.h"
#include "turtle/internal/interpreter.h"
#include "turtle/internal/read_ahead.h"
#include "turtle/run.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

using namespace zelva;
using fuzz::CallLog;
using fuzz::check_same_calls;
using fuzz::InputChoices;

// The plain reads with the work text read ahead as `settings` say.
class ReadingAhead final : public turtle::Reads {
public:
    explicit ReadingAhead(const turtle::ReadAheadSettings& settings) : settings_(settings) {}

    turtle::LoopStop run(turtle::Run::Inside& run, turtle::LoopGoal goal, turtle::CommandStep*) override
    {
        return turtle::run_loop_reading_ahead(run, goal, settings_).stop;
    }

private:
    turtle::ReadAheadSettings settings_;
};

turtle::ReadAheadSettings chosen_settings(InputChoices& choices)
{
    turtle::ReadAheadSettings settings;
    settings.helpers = static_cast<int>(choices.in_range(0, 3));
    settings.chunk_bytes = static_cast<std::size_t>(choices.one_in(4) ? choices.in_range(1, 1 << 16)
                                                                      : choices.in_range(1, 48));
    settings.overlap_bytes = static_cast<std::size_t>(choices.one_in(3) ? 0 : choices.in_range(1, 64));
    settings.chunks_ahead = static_cast<std::size_t>(choices.in_range(1, 6));
    return settings;
}

struct Ending {
    std::vector<fuzz::CanvasCall> calls;
    turtle::TurtleState state;
    std::uint64_t reading_offset = 0;
};

Ending run_to_end(turtle::RunRequest request)
{
    Ending ending;
    CallLog log;
    turtle::Run run(std::move(request), log);
    run.run_to_end();
    ZELVA_CHECK(run.ended());
    ending.calls = std::move(log.calls);
    ending.state = run.state();
    ending.reading_offset = run.snapshot().reading.offset;
    return ending;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const test_support::ScratchFolder folder("zelva-read-ahead-fuzz");
    fuzz::RunInput input = fuzz::run_input(data, size, folder);
    InputChoices choices({data, size});
    const turtle::ReadAheadSettings settings = chosen_settings(choices);

    const Ending in_order = run_to_end(input.request);
    turtle::RunRequest ahead_request = input.request;
    ahead_request.reads = [settings] { return std::make_unique<ReadingAhead>(settings); };
    const Ending ahead = run_to_end(std::move(ahead_request));

    check_same_calls("read ahead", in_order.calls, 0, ahead.calls, 0);
    ZELVA_CHECK(in_order.state == ahead.state);
    ZELVA_CHECK(in_order.reading_offset == ahead.reading_offset);
    return 0;
}

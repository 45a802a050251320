/*
 * Turns the page's record of choices into an animation maker and drives it a time slice at a time.
 * The constructor checks and converts the record, then builds the maker; from there the caller
 * repeats encode_for, which encodes frames until its budget is spent and returns the progress,
 * until the record says finished. Choices that are refused, here or by the frame plan, leave as
 * std::invalid_argument with a text that names the choice.
 */
#include "web/page_animation.h"

#include <chrono>
#include <stdexcept>
#include <utility>

namespace zelva::web {
namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

// The page's name for the choice at fault, before the reason.
std::string named_fault(run::FramePlanError::Fault fault)
{
    switch (fault) {
    case run::FramePlanError::Fault::from: return "From move";
    case run::FramePlanError::Fault::to: return "To move";
    case run::FramePlanError::Fault::pace: return "Pace";
    case run::FramePlanError::Fault::start_frame: return "A frame before the first move";
    }
    return "The animation";
}

turtle::RunRequest request_of(const std::string& command_file, const std::string& work_file,
                              std::int32_t move_limit)
{
    turtle::RunRequest request;
    request.command_file = command_file;
    request.work_file = work_file;
    // Captured by value, since the request outlives this call; the limit stays the same for the
    // whole run.
    request.move_limit = [move_limit] { return move_limit; };
    return request;
}

run::AnimationMaker made(turtle::RunRequest request, const AnimationRecord& record)
{
    try {
        return run::AnimationMaker(std::move(request), animation_choice_of(record),
                                   record.apng ? run::AnimationFormat::apng : run::AnimationFormat::gif);
    } catch (const run::FramePlanError& error) {
        // Only the frame plan's errors get a name put before them; those of animation_choice_of
        // already carry theirs and pass through unchanged.
        throw std::invalid_argument(named_fault(error.fault()) + ": " + error.what());
    }
}

}  // namespace

run::AnimationChoice animation_choice_of(const AnimationRecord& record)
{
    if (record.frame_time < run::kShortestFrameTime || record.frame_time > run::kLongestFrameTime) {
        throw std::invalid_argument("Frame time: " + std::to_string(record.frame_time) + " is not from "
                                    + std::to_string(run::kShortestFrameTime) + " to "
                                    + std::to_string(run::kLongestFrameTime) + " hundredths of a second");
    }
    // Zero passes and is copied on as it is; only negative counts stop here.
    if (record.moves_per_frame < 0 || record.frames < 0) {
        throw std::invalid_argument("Pace: a count of moves or frames is 1 or more");
    }
    run::AnimationChoice choice;
    choice.frames.from = record.from;
    // Without has_to the choice keeps its own default end, and record.to is ignored.
    if (record.has_to) choice.frames.to = record.to;
    choice.frames.moves_per_frame = record.moves_per_frame;
    choice.frames.frames = record.frames;
    choice.frames.start_frame = record.start_frame;
    choice.frame_time = record.frame_time;
    choice.turtle = record.turtle;
    return choice;
}

PageAnimation::PageAnimation(const std::string& command_file, const std::string& work_file,
                             std::int32_t move_limit, const AnimationRecord& choice)
    : maker_(made(request_of(command_file, work_file, move_limit), choice))
{}

ProgressRecord PageAnimation::encode_for(double budget_ms)
{
    const Clock::time_point start = Clock::now();
    // The clock is read after a frame, so even a budget of 0 encodes one, and a call may overrun
    // by part of a frame: at 4 ms each, a budget of 10 takes three.
    while (maker_.encode_frame() && Milliseconds(Clock::now() - start).count() < budget_ms) {}
    return progress();
}

ProgressRecord PageAnimation::progress() const
{
    ProgressRecord record;
    record.frames_done = static_cast<std::uint32_t>(maker_.frames_done());
    record.frames_total = static_cast<std::uint32_t>(maker_.frames_total());
    record.reducing_colours = maker_.reducing_colours();
    record.finished = maker_.finished();
    return record;
}

}  // namespace zelva::web

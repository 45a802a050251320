/*
 * Runs a command file and saves its frames as one animation file. save_animation opens the
 * replacing file first, then has encoded_animation make the run and hand back the encoded bytes,
 * and commits once they are written. A range or pace that the run cannot give becomes a
 * runtime_error naming the command line option behind it.
 */
#include "animation_output.h"

#include "base/replacing_file.h"
#include "progress_line.h"
#include "run/animation_run.h"

#include <string>

namespace zelva::render {
namespace {

// "--frames 500: moves 0 to 120 give at most 120 frames"
std::string named_fault(const run::FramePlanError& error, const run::AnimationChoice& choice)
{
    const run::FrameChoice& frames = choice.frames;
    std::string option;
    switch (error.fault()) {
    case run::FramePlanError::Fault::from: option = "--from " + std::to_string(frames.from); break;
    case run::FramePlanError::Fault::to: option = "--to " + std::to_string(frames.to.value_or(0)); break;
    case run::FramePlanError::Fault::start_frame: option = "--start-frame"; break;
    case run::FramePlanError::Fault::pace:
        // A moves_per_frame above 0 means that it sets the pace; at 0 the number of frames does,
        // so the message names --frames instead.
        option = frames.moves_per_frame > 0 ? "--moves-per-frame " + std::to_string(frames.moves_per_frame)
                                            : "--frames " + std::to_string(frames.frames);
        break;
    }
    return option + ": " + error.what();
}

std::vector<unsigned char> encoded_animation(const Options& options)
{
    turtle::RunRequest request;
    request.command_file = options.command_file;
    request.work_file = options.work_file;
    request.move_limit = [limit = options.move_limit] { return limit; };
    ProgressLine progress;
    try {
        return run::animate_run(std::move(request), options.animation_choice, options.animation_format,
                                [&](std::size_t done, std::size_t total) { progress.frames(done, total); });
    } catch (const run::FramePlanError& error) {
        throw std::runtime_error(named_fault(error, options.animation_choice));
    }
}

}  // namespace

void save_animation(const Options& options)
{
    with_file_errors(WrittenFile::picture, options.animation, [&] {
        ReplacingFile file(options.animation);
        // An exception from the run or the write skips the commit, so a file already under that
        // name stays as it was.
        const std::vector<unsigned char> bytes = encoded_animation(options);
        file.write(bytes.data(), bytes.size());
        file.commit();
    });
}

}  // namespace zelva::render

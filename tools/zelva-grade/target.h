#pragma once
// The target every attempt is compared with, and the run request of both.

#include "run/grade.h"
#include "run/line_set.h"
#include "run/run_drawing.h"
#include "turtle/run.h"

#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

namespace zelva::grade {

// The target, drawn once; its line set built once, when the first attempt
// needs it, on a thread of its own, so that the attempt builds its own
// meanwhile.
class Target final : public GradedTarget {
public:
    // Throws the run's errors.
    Target(const std::string& command_file, std::int32_t move_limit);

    const run::RunDrawing& run_drawing() const { return *drawing_; }
    run::DrawingView drawing() const override { return drawing_->view(); }
    // Starts building the line set unless that has begun.
    void want_lines() override;
    // Waits for the line set, wanted first.
    const run::LineSet& lines() override;

private:
    std::unique_ptr<run::RunDrawing> drawing_;
    // Before the future, which waits for the thread building it as it goes.
    std::optional<run::LineSet> built_;
    std::once_flag lines_wanted_;
    std::shared_future<run::LineSet*> lines_;
};

// The target could not be drawn: what() says why.
struct TargetError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The run request of zelva-render for `command_file`: no work file left,
// the plain reads.
turtle::RunRequest run_request(const std::string& command_file, std::int32_t move_limit);

}  // namespace zelva::grade

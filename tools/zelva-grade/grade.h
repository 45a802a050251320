#pragma once
// One attempt graded: its comparison with the target, boiled down to what
// the outputs show, and the target every attempt is compared with.

#include "grade/options.h"
#include "run/comparison.h"
#include "run/line_set.h"
#include "run/run_drawing.h"
#include "turtle/command_file_check.h"

#include <cstddef>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zelva::grade {

// The report's lists of lines missing and extra stop after this many.
inline constexpr std::size_t kListedLines = 10;

// The pictures the report shows of an attempt, as file names in its folder.
struct ReportPictures {
    std::string picture;
    std::string picture_thumbnail;
    // Empty when no pixel differs.
    std::string differences;
    std::string differences_thumbnail;
};

struct Grade {
    std::string attempt;  // its name, as given or found
    std::optional<run::Verdict> verdict;  // none: the attempt failed
    std::string error;  // why it failed
    run::InkCounts ink;
    std::optional<run::Departure> departure;
    // The command of the departure's attempt move, where it has one.
    std::optional<run::MoveCommand> command;
    std::size_t missing_line_count = 0;
    std::size_t extra_line_count = 0;
    std::vector<run::TurtleLine> missing_lines;  // the first kListedLines
    std::vector<run::TurtleLine> extra_lines;
    // With a report only: --check's findings, and the pictures.
    std::vector<turtle::Diagnostic> findings;
    std::optional<ReportPictures> pictures;
};

// The target, drawn once; its line set built once, when the first attempt
// needs it, on a thread of its own, so that the attempt builds its own
// meanwhile.
class Target {
public:
    // Throws the run's errors.
    Target(const std::string& command_file, std::int32_t move_limit);

    const run::RunDrawing& drawing() const { return *drawing_; }
    // Starts building the line set unless that has begun.
    void want_lines();
    // Waits for the line set, wanted first.
    const run::LineSet& lines();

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

#pragma once
// The page's grading: an exercise's target, drawn again from the calls of
// its trace (run/traced_drawing.h), and attempts at it graded one by one as
// zelva-grade grades them, with the same verdicts, departures and words
// (run/grade.h). The grades are kept, for results.csv and results.json; the
// last attempt's drawing too, for its pictures.

#include "run/grade.h"
#include "run/line_set.h"
#include "run/run_drawing.h"
#include "run/traced_drawing.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelva::web {

class Grading {
public:
    Grading();
    ~Grading();

    // The target from the calls of its trace; throws turtle::TraceError,
    // the target before kept then. The grades go with the target before.
    void set_target(std::string_view trace);
    // None until set_target().
    const run::TracedDrawing* target() const;

    // Draws `command_file` as zelva-grade draws an attempt (its work file
    // unnamed, the move limit for the whole run), compares it with the
    // target and keeps the grade, under `name`. An attempt that cannot be
    // drawn is a grade that failed, with its reason. Throws
    // std::logic_error without a target.
    const grade::Grade& grade(std::string name, const std::string& command_file, std::int32_t move_limit,
                              std::uint64_t tolerance);
    // Keeps the grade of an attempt that failed before it could be drawn
    // (a file the page refuses), with its reason.
    void add_failed(std::string name, std::string error);

    const std::vector<grade::Grade>& grades() const { return grades_; }
    void forget_grades() { grades_.clear(); }
    // The last attempt drawn, until the next grade or a new target; none
    // when it failed.
    const run::RunDrawing* last_attempt() const { return attempt_.get(); }

private:
    struct Target;

    std::unique_ptr<Target> target_;
    std::unique_ptr<run::RunDrawing> attempt_;
    std::vector<grade::Grade> grades_;
};

}  // namespace zelva::web

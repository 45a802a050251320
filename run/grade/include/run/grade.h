#pragma once
// One attempt graded: its comparison with the target, boiled down to what
// the outputs show (the grader's line, its report, results.csv and
// results.json, and the page's grading of a folder).

#include "base/file_error.h"
#include "run/comparison.h"
#include "run/line_set.h"
#include "run/run_drawing.h"
#include "turtle/command_file_check.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace zelva::grade {

// The lists of lines missing and extra stop after this many.
inline constexpr std::size_t kListedLines = 10;

// The pictures a report shows of an attempt, as file names in its folder.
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

// The target's side of grading: its drawing, and its line set, which
// grading asks for only when some pixel differs.
class GradedTarget {
public:
    virtual ~GradedTarget() = default;
    virtual run::DrawingView drawing() const = 0;
    // The attempt's own line set is built next: a target may start on its
    // own meanwhile.
    virtual void want_lines() {}
    // Built once, and kept for every attempt after.
    virtual const run::LineSet& lines() = 0;
};

// Compares the attempt's drawing with the target's into `grade`: the
// verdict, the departure and its command, what differs. The line sets are
// built only when some pixel differs.
void grade_attempt(GradedTarget& target, run::RunDrawing& attempt, std::uint64_t tolerance, Grade& grade);

// Runs `grade_it()`, which draws an attempt and grades it into `grade`; an
// exception it throws makes the attempt failed, with the error its reader
// sees (a file's error with its reason).
template <typename GradeIt>
void grade_or_fail(Grade& grade, GradeIt grade_it)
{
    try {
        grade_it();
    } catch (const FileError& error) {
        grade.verdict.reset();
        grade.error = error.with_reason();
    } catch (const std::exception& error) {
        grade.verdict.reset();
        grade.error = error.what();
    }
}

}  // namespace zelva::grade

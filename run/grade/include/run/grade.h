#pragma once
// One attempt graded: its comparison with the target, boiled down to what
// the outputs show (the grader's line, its report, results.csv and
// results.json, and the page's grading of a folder).

#include "run/comparison.h"
#include "run/run_drawing.h"
#include "turtle/command_file_check.h"

#include <cstddef>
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

// What a comparison says of the attempt, into `grade`; the departure's
// command is the caller's to find (RunDrawing::command_of_move).
void take_comparison(run::Comparison comparison, Grade& grade);

}  // namespace zelva::grade

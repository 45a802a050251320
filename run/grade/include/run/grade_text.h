#pragma once
// A grade in words: the line zelva-grade prints for each attempt, and the
// pieces of it the report and the page show. Points are turtle points, as the
// learner's commands place them; pens are written as the commands that set
// them, p(WIDTH) c(RED,GREEN,BLUE).

#include "run/grade.h"

#include <string>

namespace zelva::grade {

// "same picture", "same lines", "close", "differs", or "failed" for none.
std::string verdict_words(const std::optional<run::Verdict>& verdict);

// "same-picture", ..., "failed": results.json's.
std::string verdict_field(const std::optional<run::Verdict>& verdict);

// "p(1) c(255,0,0)".
std::string pen_text(std::int32_t width, Color color);

// "(0, -100) to (100, -100)", or "a dot at (5, 5)".
std::string line_text(const run::TurtleLine& line);

// The departure, from the attempt's move on: "at move 3: f(99) draws (0,
// 0) to (0, -99) where the target's move 3 draws (0, 0) to (0, -100)".
std::string departure_text(const Grade& grade);

// The output line, without its line end:
//   NAME: same picture
//   NAME: same lines; the pictures differ in N pixels
//   NAME:LINE:COLUMN: differs from the target at move N: ...
//   NAME:LINE:COLUMN: close to the target (N pixels differ, at most T allowed); at move N: ...
//   NAME: failed: REASON
std::string grade_line(const Grade& grade, std::uint64_t tolerance);

}  // namespace zelva::grade

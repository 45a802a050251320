#include "run/grade.h"

#include <utility>

namespace zelva::grade {

void take_comparison(run::Comparison comparison, Grade& grade)
{
    grade.verdict = comparison.verdict;
    grade.ink = comparison.ink;
    grade.departure = comparison.departure;
    grade.missing_line_count = comparison.missing_line_count;
    grade.extra_line_count = comparison.extra_line_count;
    grade.missing_lines = std::move(comparison.missing_lines);
    grade.extra_lines = std::move(comparison.extra_lines);
}

}  // namespace zelva::grade

#pragma once
// The report's index.html: a page a teacher opens from the report's folder
// with no server and no network. It runs no script (its content security
// policy allows none) and loads nothing but the pictures beside it: a table
// of the attempts, each with its verdict, first departure and command, the
// pixels that differ, the check's findings, and thumbnails of its picture
// and of its differences, each a link to the picture whole.

#include "grade/options.h"
#include "run/grade.h"

#include <string>
#include <vector>

namespace zelva::grade {

// The check's findings shown for one attempt; the rest are counted.
inline constexpr std::size_t kShownFindings = 20;

std::string report_page(const Options& options, const std::vector<Grade>& grades);

}  // namespace zelva::grade

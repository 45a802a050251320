#pragma once
// results.csv and results.json: one record an attempt, for a gradebook,
// with the fields attempt, verdict (same-picture, same-lines, close,
// differs, failed), move (the attempt's move of the first departure),
// target_move, line and column (the move's command in the attempt),
// missing, extra and wrong_colour (pixels) and error; null in JSON and an
// empty field in CSV where there is none.

#include "run/grade.h"

#include <string>
#include <vector>

namespace zelva::grade {

std::string results_json(const std::vector<Grade>& grades);
// With a header line of the field names; lines end in CR LF (RFC 4180).
std::string results_csv(const std::vector<Grade>& grades);

}  // namespace zelva::grade

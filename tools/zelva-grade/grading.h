#pragma once
// Grading the attempts: each on a thread of a small pool, one thread for
// each core the process may use (and no more than there are attempts),
// while the calling thread draws the target. Every attempt is its own runs.

#include "attempt_list.h"
#include "grade/options.h"
#include "report_pictures.h"
#include "run/grade.h"
#include "target.h"

#include <functional>
#include <vector>

namespace zelva::grade {

// The threads for `attempts` attempts: the cores this process may run on,
// at most one for each attempt, at least one.
int pool_size(std::size_t attempts);

// Grades every attempt; calls `graded` on this thread with each grade, in
// the attempts' order, as soon as it and those before it are done. With a
// report folder, writes the target's pictures and each attempt's there too.
// Throws TargetError when the target cannot be drawn, before any call of
// `graded`, and the report's FileError where its pictures cannot be written.
void grade_all(const Options& options, const std::vector<Attempt>& attempts, const ReportFolder* report,
               const std::function<void(const Grade&)>& graded);

}  // namespace zelva::grade

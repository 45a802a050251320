#pragma once
// A grade (run/grade.h) as the record the page reads (web/page_records.h).

#include "run/grade.h"
#include "web/page_records.h"

namespace zelva::web {

GradeRecord grade_record(const grade::Grade& grade);

}  // namespace zelva::web

#include "web/grade_record.h"

#include <cstdint>

namespace zelva::web {
namespace {

std::uint32_t narrow(std::uint64_t value)
{
    return static_cast<std::uint32_t>(value);
}

}  // namespace

GradeRecord grade_record(const grade::Grade& grade)
{
    GradeRecord record;
    record.has_verdict = grade.verdict.has_value();
    record.verdict = static_cast<std::int32_t>(grade.verdict.value_or(run::Verdict{}));
    record.missing = narrow(grade.ink.missing);
    record.extra = narrow(grade.ink.extra);
    record.wrong_colour = narrow(grade.ink.wrong_colour);
    record.missing_lines = narrow(grade.missing_line_count);
    record.extra_lines = narrow(grade.extra_line_count);
    if (grade.departure && grade.departure->attempt) {
        record.has_move = true;
        record.move = grade.departure->attempt->move;
    }
    if (grade.departure && grade.departure->target) {
        record.has_target_move = true;
        record.target_move = grade.departure->target->move;
    }
    if (grade.command) {
        record.has_command = true;
        record.from = narrow(grade.command->span.start.offset);
        record.to = narrow(grade.command->span.to);
        record.line = narrow(grade.command->span.start.line);
        record.column = narrow(grade.command->span.start.column);
    }
    return record;
}

}  // namespace zelva::web

#include "web/grading.h"

#include <stdexcept>
#include <utility>

namespace zelva::web {

// The target's line set is built when the first attempt needs it, and kept.
struct Grading::Target final : grade::GradedTarget {
    explicit Target(std::string_view trace) : traced(trace) {}

    run::DrawingView drawing() const override { return traced.view(); }
    const run::LineSet& lines() override
    {
        if (!lines_) lines_.emplace(traced.lines());
        return *lines_;
    }

    run::TracedDrawing traced;

private:
    std::optional<run::LineSet> lines_;
};

Grading::Grading() = default;
Grading::~Grading() = default;

void Grading::set_target(std::string_view trace)
{
    auto target = std::make_unique<Target>(trace);
    attempt_.reset();
    grades_.clear();
    target_ = std::move(target);
}

const run::TracedDrawing* Grading::target() const
{
    return target_ ? &target_->traced : nullptr;
}

const grade::Grade& Grading::grade(std::string name, const std::string& command_file, std::int32_t move_limit,
                                   std::uint64_t tolerance)
{
    if (!target_) throw std::logic_error("no target to grade against");
    attempt_.reset();
    grade::Grade grade;
    grade.attempt = std::move(name);
    grade::grade_or_fail(grade, [&] {
        turtle::RunRequest request;
        request.command_file = command_file;
        request.work_file = std::nullopt;
        request.move_limit = [move_limit] { return move_limit; };
        attempt_ = std::make_unique<run::RunDrawing>(std::move(request));
        grade::grade_attempt(*target_, *attempt_, tolerance, grade);
    });
    if (!grade.verdict) attempt_.reset();
    grades_.push_back(std::move(grade));
    return grades_.back();
}

void Grading::add_failed(std::string name, std::string error)
{
    attempt_.reset();
    grade::Grade grade;
    grade.attempt = std::move(name);
    grade.error = std::move(error);
    grades_.push_back(std::move(grade));
}

}  // namespace zelva::web

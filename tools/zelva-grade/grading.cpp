/*
 * Draws the target on the calling thread while a pool of workers draws the attempts, and hands the
 * grades back in order. Workers take the next index from a shared counter, draw their attempt,
 * then wait on a shared future for the target. Each grade travels through a promise of its own to
 * the calling thread, which passes it on. The target must outlive every worker that may still use
 * it, so each way out by an exception stops the pool first.
 */
#include "grading.h"

#include "base/file_error.h"
#include "command_file_refusal.h"
#include "turtle/no_canvas.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <future>
#include <sched.h>
#include <thread>

namespace zelva::grade {

turtle::RunRequest run_request(const std::string& command_file, std::int32_t move_limit)
{
    turtle::RunRequest request;
    request.command_file = command_file;
    request.work_file = std::nullopt;
    request.move_limit = [move_limit] { return move_limit; };
    return request;
}

Target::Target(const std::string& command_file, std::int32_t move_limit)
    : drawing_(std::make_unique<run::RunDrawing>(run_request(command_file, move_limit)))
{}

void Target::want_lines()
{
    std::call_once(lines_wanted_, [this] {
        // built_ is filled in place and its address shared, so it must not be reset or assigned
        // again. An exception from lines() is kept in the future and thrown to whoever calls get.
        lines_
            = std::async(std::launch::async, [this] { return &built_.emplace(drawing_->lines()); }).share();
    });
}

const run::LineSet& Target::lines()
{
    want_lines();
    return *lines_.get();
}

namespace {

// --check's findings for the attempt: the run once more, on no canvas.
std::vector<turtle::Diagnostic> findings_of(const std::string& command_file, std::int32_t move_limit)
{
    std::vector<turtle::Diagnostic> findings;
    turtle::CommandFileCheck check(
        command_file, [&findings](const turtle::Diagnostic& found) { findings.push_back(found); });
    turtle::RunRequest request = run_request(command_file, move_limit);
    request.reads = check.reads();
    turtle::NoCanvas canvas;
    turtle::Run run(std::move(request), canvas);
    // The check sees the file through the reads handed to this run, so the run has to end before
    // finish is called.
    run.run_to_end();
    check.finish();
    return findings;
}

struct Job {
    const Options& options;
    const std::vector<Attempt>& attempts;
    const ReportFolder* report;
    std::shared_future<Target*> target;
};

// Draws the attempt before asking for the target, so that both can be drawn at the same time;
// target.get() then waits, or throws the error that kept the target from being drawn.
Grade grade_one(const Job& job, std::size_t index)
{
    const Attempt& attempt = job.attempts[index];
    Grade grade;
    grade.attempt = attempt.name;
    grade_or_fail(grade, [&] {
        if (attempt.error) throw std::runtime_error(*attempt.error);
        if (const auto refusal = command_file_refusal(attempt.name)) throw std::runtime_error(*refusal);
        run::RunDrawing drawing(run_request(attempt.name, job.options.move_limit));
        Target& target = *job.target.get();
        grade_attempt(target, drawing, job.options.tolerance, grade);
        if (job.report) {
            grade.findings = findings_of(attempt.name, job.options.move_limit);
            // Attempts are numbered from 1 in the report: index 0 is written as number 1.
            grade.pictures = job.report->write_attempt(
                index + 1, job.attempts.size(), attempt.name, drawing.picture().pixels(),
                target.run_drawing().picture().pixels(), grade.ink.total() > 0);
        }
    });
    return grade;
}

}  // namespace

int pool_size(std::size_t attempts)
{
    int cores = 0;
    cpu_set_t allowed;
    // The affinity mask counts the cores this process is allowed, which may be fewer than the
    // machine has. Where the call fails, hardware_concurrency stands in, and as that may be 0, the
    // limit below is at least 1. With 8 cores, 3 attempts get 3 threads and 20 get 8.
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) cores = CPU_COUNT(&allowed);
    if (cores <= 0) cores = static_cast<int>(std::thread::hardware_concurrency());
    return static_cast<int>(
        std::clamp<std::size_t>(attempts, 1, static_cast<std::size_t>(std::max(cores, 1))));
}

void grade_all(const Options& options, const std::vector<Attempt>& attempts, const ReportFolder* report,
               const std::function<void(const Grade&)>& graded)
{
    std::promise<Target*> target_drawn;
    const Job job{options, attempts, report, target_drawn.get_future().share()};
    // Declared before the pool, as the counter and the job are, so that they outlive the threads
    // that refer to them.
    std::vector<std::promise<Grade>> grades(attempts.size());
    std::atomic<std::size_t> next = 0;
    std::vector<std::jthread> pool;
    for (int i = 0; i < pool_size(attempts.size()); ++i) {
        pool.emplace_back([&] {
            for (std::size_t index = next++; index < attempts.size(); index = next++)
                grades[index].set_value(grade_one(job, index));
        });
    }
    // No other attempt is started; those under way end first.
    const auto stop_pool = [&] {
        // Workers test the index they draw against the size, so this ends their loops; clearing
        // the pool then joins them.
        next = attempts.size();
        pool.clear();
    };
    std::optional<Target> target;
    try {
        target.emplace(options.target, options.move_limit);
    } catch (const std::exception& error) {
        const auto* file_error = dynamic_cast<const FileError*>(&error);
        const TargetError failure(file_error ? file_error->with_reason() : error.what());
        // An attempt drawn meanwhile fails with it.
        target_drawn.set_exception(std::make_exception_ptr(failure));
        // Comes after set_exception: a worker waiting for the target would otherwise never wake,
        // and joining it would hang.
        stop_pool();
        throw failure;
    }
    target_drawn.set_value(&*target);
    try {
        if (report) report->write_picture("target", target->run_drawing().picture().pixels());
        // Waits in the attempts' order: when the third is done before the first, its grade stays
        // in its future until the first two have been passed on.
        for (std::promise<Grade>& grade : grades)
            graded(grade.get_future().get());
    } catch (...) {
        // The target is destroyed before the pool when this function is left, so the workers must
        // be joined while it still exists.
        stop_pool();
        throw;
    }
}

}  // namespace zelva::grade

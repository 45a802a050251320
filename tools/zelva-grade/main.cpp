// zelva-grade: attempts at drawing a target, each drawn and compared with it.

#include "attempt_list.h"
#include "base/file_error.h"
#include "command_file_refusal.h"
#include "grade/options.h"
#include "grading.h"
#include "picture/picture_file.h"
#include "report_page.h"
#include "report_pictures.h"
#include "run/grade_text.h"
#include "run/results_tables.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace zelva;

// Exit statuses.
constexpr int kAllAlike = 0;  // every attempt the same picture, the same lines or close
// Also the status when the grades cannot be flushed to standard output, and for the exceptions
// main catches.
constexpr int kSomeDiffer = 1;  // some attempt differs or failed; or the report failed
// Also the status when the folders given hold no attempt.
constexpr int kWrongCommandLine = 2;  // or the target cannot be drawn

// Replaced whole or not at all, as the pictures are.
void write_text(const std::filesystem::path& file, const std::string& text)
{
    picture::write_picture_file({reinterpret_cast<const unsigned char*>(text.data()), text.size()},
                                file.string());
}

bool alike(const grade::Grade& grade)
{
    // A failed attempt has no verdict and so counts as not alike.
    return grade.verdict && (*grade.verdict != run::Verdict::differs);
}

// Runs the whole program once the options are known: refuses a bad target, lists the attempts,
// grades them, then writes the report. The target and the list are checked before the report
// folder is set up, so neither mistake gets as far as the report.
int grade_attempts(const grade::Options& options)
{
    if (const auto refusal = grade::command_file_refusal(options.target)) {
        std::fprintf(stderr, "zelva-grade: the target: %s\n", refusal->c_str());
        return kWrongCommandLine;
    }
    const std::vector<grade::Attempt> attempts
        = grade::list_attempts(options.attempts, options.target, options.report);
    if (attempts.empty()) {
        std::fprintf(stderr, "zelva-grade: no attempt: the folders given hold no *.txt file\n");
        return kWrongCommandLine;
    }
    std::optional<grade::ReportFolder> report;
    if (options.report) report.emplace(*options.report);

    std::vector<grade::Grade> grades;
    try {
        // The callback runs on this thread, in the attempts' order, so the printing and the vector
        // need no lock. Each line is flushed at once, to show progress while later attempts are
        // still being drawn. The grades are kept for the report's tables and page.
        grade::grade_all(options, attempts, report ? &*report : nullptr, [&](const grade::Grade& grade) {
            std::printf("%s\n", grade::grade_line(grade, options.tolerance).c_str());
            std::fflush(stdout);
            grades.push_back(grade);
        });
    } catch (const grade::TargetError& error) {
        std::fprintf(stderr, "zelva-grade: the target: %s\n", error.what());
        return kWrongCommandLine;
    }
    if (report) {
        const std::filesystem::path folder = report->folder();
        write_text(folder / "results.json", grade::results_json(grades));
        write_text(folder / "results.csv", grade::results_csv(grades));
        // Written last, as the page links to both tables: if writing one throws, no new page
        // points to it.
        write_text(folder / "index.html", grade::report_page(options, grades));
    }
    // all_of is true for an empty list, which would give status 0; the check for no attempts above
    // rules that out.
    return std::ranges::all_of(grades, alike) ? kAllAlike : kSomeDiffer;
}

}  // namespace

int main(int argc, char** argv)
{
    const grade::Parsed parsed = grade::parse_command_line(argc, argv);
    if (!parsed.options) return parsed.exit_code;
    try {
        const int status = grade_attempts(*parsed.options);
        // A script reading status 0 would take the grades as delivered, so a failing flush
        // outranks the verdicts.
        if (std::fflush(stdout) != 0) {
            std::fprintf(stderr, "zelva-grade: cannot write the grades\n");
            return kSomeDiffer;
        }
        return status;
    } catch (const FileError& error) {
        // FileError is itself a std::exception, so its handler has to stand before the general one
        // to add the reason. Flushing first keeps the grades ahead of the message where both
        // streams go to one place.
        std::fflush(stdout);
        std::fprintf(stderr, "zelva-grade: %s\n", error.with_reason().c_str());
        return kSomeDiffer;
    } catch (const std::exception& error) {
        std::fflush(stdout);
        std::fprintf(stderr, "zelva-grade: %s\n", error.what());
        return kSomeDiffer;
    }
}

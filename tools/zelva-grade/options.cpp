/*
 * Parses the command line in two steps. split_command_line sorts the arguments into texts with
 * CLI11, after refuse_misgiven_values has turned away forms that CLI11 would take otherwise;
 * options_of then checks the values and tells the target from the attempts. Both report a mistake
 * as a UsageError, and parse_command_line hands both steps to the routine shared with
 * zelva-render.
 */
#include "grade/options.h"

#include "grade/help_text.h"
#include "render/option_values.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <string_view>

namespace zelva::grade {
namespace {

using render::UsageError;

// The command line as CLI11 splits it, every value still a text, so that
// its failures are worded as zelva-render words them.
struct CommandLine {
    bool help = false;
    bool version = false;
    // Empty optional: the option was not given. An option given without its value holds an empty
    // text instead, which is refused later.
    std::optional<std::string> move_limit;
    std::optional<std::string> tolerance;
    std::optional<std::string> report;
    std::vector<std::string> files;
    std::vector<std::string> unknown;
};

constexpr std::array<std::string_view, 3> kFlags = {"--help", "--version", "-h"};
constexpr std::array<std::string_view, 3> kValueOptions = {"--move-limit", "--tolerance", "--report"};

// Stops at "--", since what follows it is a file name even when it looks like an option.
std::vector<std::string_view> option_arguments(int argc, char** argv)
{
    std::vector<std::string_view> arguments;
    for (int i = 1; i < argc && std::string_view(argv[i]) != "--"; ++i)
        arguments.emplace_back(argv[i]);
    return arguments;
}

// "--report=" gives no value, and "--help=yes" one it takes not: CLI11
// would take the next argument for the first and words the second its way.
void refuse_misgiven_values(int argc, char** argv)
{
    for (const std::string_view argument : option_arguments(argc, argv)) {
        for (const std::string_view option : kValueOptions) {
            // Only the bare form is caught: "--report=" is one longer than "--report", while
            // "--report=a=" is longer still and keeps its value "a=".
            if (argument.size() == option.size() + 1 && argument.starts_with(option)
                && argument.ends_with('=')) {
                throw UsageError(std::string(option) + ": no value given");
            }
        }
        for (const std::string_view flag : kFlags) {
            // "--version=1" leaves "=1" and is refused; "--helpful" leaves "ful" and goes on to be
            // judged as an unknown option.
            if (argument.starts_with(flag) && argument.substr(flag.size()).starts_with('=')) {
                throw UsageError(std::string(flag) + ": takes no value");
            }
        }
    }
}

CommandLine split_command_line(int argc, char** argv)
{
    CLI::App app;
    // Called without a name, this removes CLI11's own help flag, so that --help is recorded like
    // any other flag instead of ending the parse.
    app.set_help_flag();
    // Unknown options are then collected in remaining() rather than thrown, and options_of can
    // word the complaint.
    app.allow_extras();
    CommandLine line;
    app.add_flag("-h,--help", line.help)->disable_flag_override();
    app.add_flag("--version", line.version)->disable_flag_override();
    // A value left out ("--report" last) reads as empty and is refused as
    // such; given twice, the last one counts.
    for (auto [name, value] :
         {std::pair{"--move-limit", &line.move_limit}, std::pair{"--tolerance", &line.tolerance},
          std::pair{"--report", &line.report}}) {
        app.add_option(name, *value)->expected(0, 1)->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    }
    app.add_option("FILES", line.files);
    refuse_misgiven_values(argc, argv);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        throw UsageError(error.what());
    }
    // The separator itself may be among the remaining arguments and is no unknown option.
    std::ranges::copy_if(app.remaining(), std::back_inserter(line.unknown),
                         [](const std::string& argument) { return argument != "--"; });
    return line;
}

Options options_of(const CommandLine& line)
{
    if (!line.unknown.empty()) render::unknown_option(line.unknown.front());
    Options options;
    if (line.move_limit) {
        // The bounds are those of int32_t, so the cast cannot change the number.
        options.move_limit = static_cast<std::int32_t>(
            render::whole_number("--move-limit", *line.move_limit, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
    }
    if (line.tolerance) {
        // The lower bound of 0 keeps a negative number from turning into a huge unsigned one.
        options.tolerance = static_cast<std::uint64_t>(
            render::whole_number("--tolerance", *line.tolerance, 0, kMostTolerance));
    }
    if (line.report) options.report = render::option_value("--report", *line.report);
    // The first file is the target and the rest are attempts: "a.txt b.txt c.txt" grades b.txt and
    // c.txt against a.txt.
    if (line.files.empty()) throw UsageError("no target given");
    if (line.files.size() == 1) throw UsageError("no attempt given");
    options.target = line.files.front();
    options.attempts.assign(line.files.begin() + 1, line.files.end());
    return options;
}

}  // namespace

Parsed parse_command_line(int argc, char** argv)
{
    // Missing files are noticed in options_of, not in the split, so "--help" alone splits without
    // an error.
    return render::answer_command_line<Parsed>(
        "zelva-grade", kUsage, [&] { return split_command_line(argc, argv); }, help_text, options_of);
}

}  // namespace zelva::grade

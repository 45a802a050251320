#include "render/options.h"

#include "render/help_text.h"
#include "render/option_values.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string_view>
#include <vector>

namespace zelva::render {
namespace {

// The command line as CLI11 splits it, every value still a text: its own
// checks would word their failures in its way, not ours.
struct CommandLine {
    bool help = false;
    bool version = false;
    bool check = false;
    bool trace = false;
    bool describe = false;
    bool turtle = false;
    bool start_frame = false;
    std::optional<std::string> format;
    std::optional<std::string> move_limit;
    std::optional<std::string> output;
    std::optional<std::string> work_file;
    std::optional<std::string> threads;
    std::optional<std::string> animate;
    std::optional<std::string> from;
    std::optional<std::string> to;
    std::optional<std::string> moves_per_frame;
    std::optional<std::string> frames;
    std::optional<std::string> frame_time;
    std::vector<std::string> command_files;
    std::vector<std::string> unknown;
};

constexpr std::array<const char*, 8> kFlags
    = {"--help", "--version", "--check", "--trace", "--describe", "--turtle", "--start-frame", "-h"};
constexpr std::array<const char*, 11> kValueOptions
    = {"--format", "--move-limit", "--output", "--work-file",       "--threads",   "--animate",
       "--from",   "--to",         "--frames", "--moves-per-frame", "--frame-time"};

// The arguments before the "--" that ends the options.
std::vector<std::string_view> option_arguments(int argc, char** argv)
{
    std::vector<std::string_view> arguments;
    for (int i = 1; i < argc && std::string_view(argv[i]) != "--"; ++i)
        arguments.emplace_back(argv[i]);
    return arguments;
}

// "--output=" gives no value; CLI11 would take the next argument for it.
void refuse_empty_values(int argc, char** argv)
{
    for (const std::string_view argument : option_arguments(argc, argv)) {
        for (const std::string_view option : kValueOptions) {
            if (argument.size() == option.size() + 1 && argument.starts_with(option)
                && argument.ends_with('=')) {
                throw UsageError(std::string(option) + ": no value given");
            }
        }
    }
}

// A flag takes no value: "--check=yes" is refused, not read as "--check".
void add_flag(CLI::App& app, const char* names, bool& flag)
{
    app.add_flag(names, flag)->disable_flag_override();
}

// The flag among the arguments that was given a value; CLI11 names it in
// its own way only.
std::string flag_given_a_value(int argc, char** argv)
{
    for (const std::string_view argument : option_arguments(argc, argv)) {
        for (const std::string_view flag : kFlags) {
            if (argument.starts_with(flag) && argument.substr(flag.size()).starts_with('=')) {
                return std::string(flag);
            }
        }
    }
    return "";
}

// An option with a value. A value left out ("--output" last) reads as empty
// and is refused as such; given twice, the last one counts.
void add_value(CLI::App& app, const char* name, std::optional<std::string>& value)
{
    app.add_option(name, value)->expected(0, 1)->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

CommandLine split_command_line(int argc, char** argv)
{
    CLI::App app;
    app.set_help_flag();
    app.allow_extras();
    CommandLine line;
    add_flag(app, "-h,--help", line.help);
    add_flag(app, "--version", line.version);
    add_flag(app, "--check", line.check);
    add_flag(app, "--trace", line.trace);
    add_flag(app, "--describe", line.describe);
    add_value(app, "--format", line.format);
    add_value(app, "--move-limit", line.move_limit);
    add_value(app, "--output", line.output);
    add_value(app, "--work-file", line.work_file);
    add_value(app, "--threads", line.threads);
    add_flag(app, "--turtle", line.turtle);
    add_flag(app, "--start-frame", line.start_frame);
    add_value(app, "--animate", line.animate);
    add_value(app, "--from", line.from);
    add_value(app, "--to", line.to);
    add_value(app, "--moves-per-frame", line.moves_per_frame);
    add_value(app, "--frames", line.frames);
    add_value(app, "--frame-time", line.frame_time);
    app.add_option("COMMAND_FILE", line.command_files);
    refuse_empty_values(argc, argv);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Left after the above: a flag given a value.
        const std::string flag = flag_given_a_value(argc, argv);
        throw UsageError(flag.empty() ? std::string(error.what()) : flag + ": takes no value");
    }
    // CLI11 keeps the "--" that ends the options among the arguments it left.
    std::ranges::copy_if(app.remaining(), std::back_inserter(line.unknown),
                         [](const std::string& argument) { return argument != "--"; });
    return line;
}

bool ends_in(std::string_view name, std::string_view extension)
{
    if (name.size() < extension.size()) return false;
    const auto same_letter = [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; };
    return std::ranges::equal(name.substr(name.size() - extension.size()), extension, same_letter);
}

// Without --format the name decides: ".png" makes a PNG, ".svg" an SVG, and
// anything else a BMP.
PictureFormat format_of_name(const std::string& output)
{
    if (ends_in(output, ".png")) return PictureFormat::png;
    if (ends_in(output, ".svg")) return PictureFormat::svg;
    return PictureFormat::bmp;
}

// ".gif" makes a GIF, ".png" or ".apng" an animated PNG; any other name
// is refused, as no other format is written.
run::AnimationFormat animation_format_of_name(const std::string& animation)
{
    if (ends_in(animation, ".gif")) return run::AnimationFormat::gif;
    if (ends_in(animation, ".png") || ends_in(animation, ".apng")) return run::AnimationFormat::apng;
    throw UsageError("--animate: " + animation + " does not end in .gif, .png or .apng");
}

// A count of moves or frames: 1 (0 for --from) to the largest 32-bit number.
std::int32_t count_of(const char* option, const std::string& text, std::int64_t low,
                      std::int64_t high = std::numeric_limits<std::int32_t>::max())
{
    return static_cast<std::int32_t>(whole_number(option, text, low, high));
}

// The options that shape an animation, each of which needs one.
void refuse_animation_options_without_animate(const CommandLine& line)
{
    const std::array<std::pair<const char*, bool>, 7> given = {{
        {"--from", line.from.has_value()},
        {"--to", line.to.has_value()},
        {"--moves-per-frame", line.moves_per_frame.has_value()},
        {"--frames", line.frames.has_value()},
        {"--frame-time", line.frame_time.has_value()},
        {"--turtle", line.turtle},
        {"--start-frame", line.start_frame},
    }};
    for (const auto& [option, present] : given) {
        if (present) throw UsageError(std::string(option) + ": needs --animate, the animation to save");
    }
}

// --animate saves the frames of a run of its own, on one thread, with the
// plain reads; a picture, a trace, a check or a description each need a run
// without it.
void refuse_outputs_beside_animation(const CommandLine& line)
{
    if (line.output) throw UsageError("--animate: not with --output; save the picture by a run of its own");
    if (line.trace) throw UsageError("--animate: not with --trace; trace a run of its own");
    if (line.check) throw UsageError("--animate: not with --check; check a run of its own");
    if (line.describe) throw UsageError("--animate: not with --describe; describe a run of its own");
}

run::AnimationChoice animation_choice_of(const CommandLine& line)
{
    run::AnimationChoice choice;
    run::FrameChoice& frames = choice.frames;
    if (line.from) frames.from = count_of("--from", *line.from, 0);
    if (line.to) frames.to = count_of("--to", *line.to, 1);
    if (frames.to && *frames.to <= frames.from) {
        throw UsageError("--to: " + *line.to + " is not after --from " + std::to_string(frames.from));
    }
    if (line.moves_per_frame && line.frames) {
        throw UsageError("--frames: not with --moves-per-frame; choose one pace");
    }
    if (line.moves_per_frame) {
        frames.moves_per_frame = count_of("--moves-per-frame", *line.moves_per_frame, 1);
    }
    if (line.frames) frames.frames = count_of("--frames", *line.frames, 1, run::kMostFrames);
    frames.start_frame = line.start_frame;
    if (frames.start_frame && frames.from != 0) {
        throw UsageError("--start-frame: needs the range to start at move 0, not --from " + *line.from);
    }
    if (line.frame_time) {
        choice.frame_time = static_cast<int>(
            whole_number("--frame-time", *line.frame_time, run::kShortestFrameTime, run::kLongestFrameTime));
    }
    choice.turtle = line.turtle;
    return choice;
}

// Writing the work file over the command file would replace the user's
// commands with their normalized text; a link to it counts as the file.
void refuse_work_file_over_command_file(const Options& options)
{
    std::error_code unknown;
    if (options.work_file && std::filesystem::equivalent(*options.work_file, options.command_file, unknown)) {
        throw UsageError("--work-file: " + *options.work_file
                         + " is the command file; the work file would replace it");
    }
}

// --move-limit's value: any 32-bit number.
std::int32_t move_limit_of(const std::string& text)
{
    return static_cast<std::int32_t>(whole_number("--move-limit", text,
                                                  std::numeric_limits<std::int32_t>::min(),
                                                  std::numeric_limits<std::int32_t>::max()));
}

// The options the command line asks for, in the order a reader checks them: every
// option known, every value sound, one command file.
Options options_of(const CommandLine& line)
{
    if (!line.unknown.empty()) unknown_option(line.unknown.front());
    Options options;
    options.check = line.check;
    options.trace = line.trace;
    // Both write to standard output: the texts would run into each other.
    if (line.describe && line.trace) {
        throw UsageError("--describe: cannot be given with --trace, which prints on standard output too");
    }
    options.describe = line.describe;
    if (line.move_limit) {
        options.move_limit = move_limit_of(*line.move_limit);
    }
    if (line.threads) {
        options.threads = static_cast<int>(whole_number("--threads", *line.threads, 1, kMaxThreads));
    }
    if (line.output) options.output = option_value("--output", *line.output);
    options.output_format = format_of_name(options.output);
    if (line.format) {
        options.output_format = picture_format(*line.format);
        // A format for a picture that is not saved is a mistake worth naming.
        if (!line.output) throw UsageError("--format: needs --output, the picture to save");
    }
    if (line.work_file) options.work_file = option_value("--work-file", *line.work_file);
    if (line.animate) {
        options.animation = option_value("--animate", *line.animate);
        options.animation_format = animation_format_of_name(options.animation);
        refuse_outputs_beside_animation(line);
        options.animation_choice = animation_choice_of(line);
    } else {
        refuse_animation_options_without_animate(line);
    }
    options.command_file = the_command_file(line.command_files);
    refuse_work_file_over_command_file(options);
    return options;
}

}  // namespace

Parsed parse_command_line(int argc, char** argv)
{
    return answer_command_line<Parsed>(
        "zelva-render", kUsage, [&] { return split_command_line(argc, argv); }, help_text, options_of);
}

}  // namespace zelva::render

#include "render/options.h"

#include "run/parallel_run.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

namespace zelva::render {
namespace {

bool ends_in(std::string_view name, std::string_view extension)
{
    if (name.size() < extension.size()) return false;
    const auto same_letter = [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; };
    return std::ranges::equal(name.substr(name.size() - extension.size()), extension, same_letter);
}

// --format wins; without it the name decides: ".png" makes a PNG, ".svg" an
// SVG, and anything else a BMP.
PictureFormat format_of(const std::string& format, const std::string& output)
{
    const std::string chosen = !format.empty() ? format
                             : ends_in(output, ".png") ? "png"
                             : ends_in(output, ".svg") ? "svg"
                                                       : "bmp";
    if (chosen == "png") return PictureFormat::png;
    if (chosen == "svg") return PictureFormat::svg;
    return PictureFormat::bmp;
}

}  // namespace

std::optional<std::int32_t> parse_move_limit(const std::string& text)
{
    std::string_view digits = text;
    // from_chars takes a minus sign but not a plus sign.
    if (digits.starts_with('+') && !digits.substr(1).starts_with('-')) digits.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 10);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
    return value;
}

Parsed parse_command_line(int argc, char** argv)
{
    CLI::App app{"Draws a turtle command file into a " + std::to_string(kPictureWidth) + " x "
                 + std::to_string(kPictureHeight) + " picture, as the window's draw button does."};
    app.set_version_flag("--version", std::string("zelva-render ") + ZELVA_VERSION);
    Options options;
    app.add_flag("--check", options.check,
                 "also warn about likely mistakes in the command file, one line each on standard error as "
                 "FILE:LINE:COLUMN: warning: TEXT; the run and its outputs are unchanged");
    std::string format;
    CLI::Option* format_option =
        app.add_option("--format", format,
                       "save as this format whatever PICTURE's name: bmp (32-bit BMP), png (8-bit RGB PNG) or "
                       "svg (the run's lines as SVG 1.1)")
            ->type_name("FORMAT")
            // Any case, as for the name's extension; the check hands on the lower-case word.
            ->transform(CLI::IsMember({"bmp", "png", "svg"}, CLI::ignore_case));
    std::string move_limit = std::to_string(kDefaultMoveLimit);
    app.add_option("--move-limit", move_limit, "stop after N forward moves (decimal, default " + move_limit + ")")
        ->type_name("N");
    CLI::Option* output_option =
        app.add_option("--output", options.output,
                       "save the picture: as PNG when PICTURE ends in .png, as SVG when it ends in .svg (any "
                       "case), else as BMP")
            ->type_name("PICTURE");
    // A format for a picture that is not saved is a mistake worth naming.
    format_option->needs(output_option);
    app.add_flag("--trace", options.trace, "print every pen and drawing call, then a summary line");
    app.add_option("--work-file", options.work_file, "the work file (default data.txt)")->type_name("PATH");
    app.add_option("--threads", options.threads,
                   "threads drawing the picture (default: " + run::default_thread_count_text()
                       + "; --trace always uses one)")
        ->type_name("N")
        ->check(CLI::Range(1, 256));
    app.add_option("COMMAND_FILE", options.command_file, "the command file")->required();

    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& done) {
        return {std::nullopt, app.exit(done)};
    } catch (const CLI::ParseError&) {
        std::fprintf(stderr, "%s\n", kUsage);
        return {std::nullopt, 2};
    }
    const auto limit = parse_move_limit(move_limit);
    if (!limit) {
        std::fprintf(stderr, "%s\n", kUsage);
        return {std::nullopt, 2};
    }
    options.move_limit = *limit;
    options.output_format = format_of(format, options.output);
    return {options, 0};
}

}  // namespace zelva::render

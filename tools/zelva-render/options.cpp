#include "render/options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>

namespace zelva::render {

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

OutputFormat output_format(const Options& options)
{
    if (options.format == "svg") return OutputFormat::svg;
    if (!options.format.empty()) return OutputFormat::bmp;
    std::string extension = std::filesystem::path(options.output).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".svg" ? OutputFormat::svg : OutputFormat::bmp;
}

Parsed parse_command_line(int argc, char** argv)
{
    CLI::App app{"Draws a turtle command file into a " + std::to_string(kPictureWidth) + " x "
                 + std::to_string(kPictureHeight) + " picture, as the window's draw button does."};
    app.set_version_flag("--version", std::string("zelva-render ") + ZELVA_VERSION);
    Options options;
    std::string move_limit = std::to_string(kDefaultMoveLimit);
    app.add_option("--move-limit", move_limit, "stop after N forward moves (decimal, default " + move_limit + ")")
        ->type_name("N");
    CLI::Option* output = app.add_option("--output", options.output,
                                         "save the picture: as SVG when PICTURE ends in .svg, else as a BMP file")
                              ->type_name("PICTURE");
    app.add_option("--format", options.format,
                   "how --output saves: bmp (a 32-bit BMP) or svg (the lines as SVG 1.1, scalable)")
        ->type_name("FORMAT")
        ->check(CLI::IsMember({"bmp", "svg"}))
        ->needs(output);
    app.add_flag("--check", options.check,
                 "also warn about likely mistakes in the command file, one line each on standard error as "
                 "FILE:LINE:COLUMN: warning: TEXT; the run and its outputs are unchanged");
    app.add_flag("--trace", options.trace, "print every pen and drawing call, then a summary line");
    app.add_option("--work-file", options.work_file, "the work file (default data.txt)")->type_name("PATH");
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
    return {options, 0};
}

}  // namespace zelva::render

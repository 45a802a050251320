#include "render/options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdio>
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

Parsed parse_command_line(int argc, char** argv)
{
    CLI::App app{"Draws a turtle command file into a " + std::to_string(kPictureWidth) + " x "
                 + std::to_string(kPictureHeight) + " picture, as the window's draw button does."};
    app.set_version_flag("--version", std::string("zelva-render ") + ZELVA_VERSION);
    Options options;
    std::string move_limit = std::to_string(kDefaultMoveLimit);
    app.add_option("--move-limit", move_limit, "stop after N forward moves (decimal, default " + move_limit + ")")
        ->type_name("N");
    app.add_option("--output", options.output, "save the picture as a BMP file")->type_name("PICTURE");
    app.add_flag("--trace", options.trace, "print every pen and drawing call, then a summary line");
    app.add_option("--work-file", options.work_file, "the work file (default data.txt)")->type_name("PATH");
    app.add_option("--threads", options.threads,
                   "threads drawing the picture (default: one for each core; --trace always uses one)")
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
    return {options, 0};
}

}  // namespace zelva::render

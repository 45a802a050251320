#pragma once
// Reading the values of zelva-render's options. Each reader returns the
// value or throws UsageError with the reason the user sees, worded
// "<option>: <what is wrong>".

#include "render/options.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zelva::render {

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Options that take a value are given one that is not empty.
const std::string& option_value(const char* option, const std::string& text);

// A whole decimal number with an optional sign, within [low, high].
std::int64_t whole_number(const char* option, const std::string& text, std::int64_t low, std::int64_t high);

// "bmp", "png" or "svg" in any case.
PictureFormat picture_format(const std::string& text);

// The one command file among the arguments that are no option.
const std::string& the_command_file(const std::vector<std::string>& arguments);

// The first argument CLI11 left over, which can only be an unknown option.
[[noreturn]] void unknown_option(const std::string& argument);

// What --version prints: "PROGRAM VERSION" on standard output.
void print_version(const char* program);

// A command line answered as every tool answers it: help and version
// whatever else the line holds (exit status 0, no options); else the
// options `options_of(split())` gives; a UsageError said as
// "PROGRAM: <reason>" and `usage` on standard error (exit status 2).
template <typename Parsed, typename Split, typename Help, typename OptionsOf>
Parsed answer_command_line(const char* program, const char* usage, Split split, Help help_text,
                           OptionsOf options_of)
{
    try {
        const auto line = split();
        if (line.help) {
            std::fputs(help_text().c_str(), stdout);
            return {std::nullopt, 0};
        }
        if (line.version) {
            print_version(program);
            return {std::nullopt, 0};
        }
        return {options_of(line), 0};
    } catch (const UsageError& error) {
        std::fprintf(stderr, "%s: %s\n%s", program, error.what(), usage);
        return {std::nullopt, 2};
    }
}

}  // namespace zelva::render

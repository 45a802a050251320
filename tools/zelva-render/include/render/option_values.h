#pragma once
// Reading the values of zelva-render's options. Each reader returns the
// value or throws UsageError with the reason the user sees, worded
// "<option>: <what is wrong>".

#include "render/options.h"

#include <cstdint>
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

}  // namespace zelva::render

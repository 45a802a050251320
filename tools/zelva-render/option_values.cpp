/*
 * Turns option texts into checked values; a text that does not fit throws UsageError with a
 * message that quotes it. whole_number and picture_format pass their text through option_value
 * first, so an empty one is refused before it is parsed. option_value and the_command_file return
 * references into their arguments, which must outlive the result.
 */
#include "render/option_values.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

namespace zelva::render {
namespace {

std::string in_range(std::int64_t low, std::int64_t high)
{
    return std::to_string(low) + ".." + std::to_string(high);
}

std::string lower_case(std::string text)
{
    // The lambda takes unsigned char because tolower is undefined for a negative char.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

const std::string& option_value(const char* option, const std::string& text)
{
    if (text.empty()) throw UsageError(std::string(option) + ": no value given");
    return text;
}

std::int64_t whole_number(const char* option, const std::string& text, std::int64_t low, std::int64_t high)
{
    // Only this view loses the plus sign; messages quote the text as typed. "+5" reads as 5, while
    // "+-5" keeps its plus and is refused.
    std::string_view digits = option_value(option, text);
    // from_chars takes a minus sign but not a plus sign.
    if (digits.starts_with('+') && !digits.substr(1).starts_with('-')) digits.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 10);
    // Too large a number still counts as whole, since from_chars consumes its digits, and is then
    // reported as out of range; "12a" stops at the "a" and is not whole.
    const bool whole = !digits.empty() && end == digits.data() + digits.size()
        && (error == std::errc() || error == std::errc::result_out_of_range);
    if (!whole) throw UsageError(std::string(option) + ": " + text + " is not a whole decimal number");
    // The error is tested too: on overflow value stays 0, which may lie within the range.
    if (error != std::errc() || value < low || value > high) {
        throw UsageError(std::string(option) + ": " + text + " is not in " + in_range(low, high));
    }
    return value;
}

PictureFormat picture_format(const std::string& text)
{
    const std::string format = lower_case(option_value("--format", text));
    if (format == "bmp") return PictureFormat::bmp;
    if (format == "png") return PictureFormat::png;
    if (format == "svg") return PictureFormat::svg;
    throw UsageError("--format: " + text + " is not bmp, png or svg");
}

const std::string& the_command_file(const std::vector<std::string>& arguments)
{
    if (arguments.empty()) throw UsageError("no command file given");
    if (arguments.size() > 1) {
        throw UsageError("more than one command file: " + arguments[0] + ", " + arguments[1]);
    }
    return arguments[0];
}

// Never returns normally. Without "=", find gives npos and substr keeps the whole argument.
void unknown_option(const std::string& argument)
{
    // "--name=value": the name is what is unknown.
    const std::string name = argument.starts_with("--") ? argument.substr(0, argument.find('=')) : argument;
    throw UsageError("unknown option " + name);
}

void print_version(const char* program)
{
    std::printf("%s %s\n", program, ZELVA_VERSION);
}

}  // namespace zelva::render

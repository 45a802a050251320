#include "turtle/trace_replay.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

namespace zelva::turtle {
namespace {

// The whole of `text` as a number of type T in `base`, or none.
template <typename T>
std::optional<T> whole_number(std::string_view text, int base = 10)
{
    T value{};
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, base);
    if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

// "X Y" as two numbers.
std::optional<std::pair<std::int32_t, std::int32_t>> point(std::string_view text)
{
    const std::size_t blank = text.find(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    const auto x = whole_number<std::int32_t>(text.substr(0, blank));
    const auto y = whole_number<std::int32_t>(text.substr(blank + 1));
    if (!x || !y) return std::nullopt;
    return std::pair{*x, *y};
}

// Makes the call `line` words; false when it words none.
bool replay_call(std::string_view line, Canvas& canvas)
{
    const auto after = [&line](std::string_view verb) -> std::optional<std::string_view> {
        if (!line.starts_with(verb)) return std::nullopt;
        return line.substr(verb.size());
    };
    if (line == "style solid" || line == "style clear") {
        canvas.set_style(line == "style solid" ? PenStyle::solid : PenStyle::clear);
        return true;
    }
    if (const auto rest = after("width ")) {
        const auto width = whole_number<std::int32_t>(*rest);
        if (!width || *width < 1) return false;
        canvas.set_width(*width);
        return true;
    }
    if (const auto rest = after("color 0x")) {
        // Eight digits, red in the lowest byte and the top byte 0, as a
        // run's colours are.
        const auto color = rest->size() == 8 ? whole_number<std::uint32_t>(*rest, 16) : std::nullopt;
        if (!color || *color > 0x00FFFFFF) return false;
        canvas.set_color(*color);
        return true;
    }
    const bool move = line.starts_with("moveto ");
    if (!move && !line.starts_with("lineto ")) return false;
    const auto to = point(line.substr(7));
    if (!to) return false;
    if (move) {
        canvas.move_to(to->first, to->second);
    } else {
        canvas.line_to(to->first, to->second);
    }
    return true;
}

std::string shown(std::string_view line)
{
    constexpr std::size_t kMostShown = 40;
    if (line.size() <= kMostShown) return std::string(line);
    return std::string(line.substr(0, kMostShown)) + "...";
}

}  // namespace

void replay_trace(std::string_view trace, Canvas& canvas)
{
    std::size_t number = 0;
    while (!trace.empty()) {
        ++number;
        const std::size_t end = trace.find('\n');
        const std::string_view line = trace.substr(0, end);
        trace = end == std::string_view::npos ? std::string_view{} : trace.substr(end + 1);
        // The run's end line, last.
        if (trace.empty() && line.starts_with("end ")) return;
        if (!replay_call(line, canvas)) {
            throw TraceError("line " + std::to_string(number) + " of the drawing, \"" + shown(line)
                             + "\", is no pen or drawing call");
        }
    }
}

}  // namespace zelva::turtle

#pragma once
// A canvas that keeps every call it gets, to hold two runs' calls against
// each other, and passes each on to another canvas when given one. Calls
// are kept as numbers, not trace text: a run makes one or two per command.

#include "check.h"
#include "turtle/canvas.h"

#include <algorithm>
#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace zelva::fuzz {

struct CanvasCall {
    enum Kind : std::uint8_t { style, width, color, move, line };
    Kind kind = style;
    std::int64_t a = 0;  // the style, width or colour; x of a point
    std::int32_t b = 0;  // y of a point
    friend bool operator==(const CanvasCall&, const CanvasCall&) = default;
};

class CallLog final : public turtle::Canvas {
public:
    explicit CallLog(turtle::Canvas* next = nullptr) : next_(next) {}

    std::vector<CanvasCall> calls;

    void set_style(PenStyle style) override
    {
        calls.push_back({CanvasCall::style, static_cast<std::int64_t>(style), 0});
        if (next_) next_->set_style(style);
    }
    void set_width(std::int32_t width) override
    {
        calls.push_back({CanvasCall::width, width, 0});
        if (next_) next_->set_width(width);
    }
    void set_color(Color color) override
    {
        calls.push_back({CanvasCall::color, color, 0});
        if (next_) next_->set_color(color);
    }
    void move_to(std::int32_t x, std::int32_t y) override
    {
        calls.push_back({CanvasCall::move, x, y});
        if (next_) next_->move_to(x, y);
    }
    void line_to(std::int32_t x, std::int32_t y) override
    {
        calls.push_back({CanvasCall::line, x, y});
        if (next_) next_->line_to(x, y);
    }

private:
    turtle::Canvas* next_;
};

inline void print_call(const char* whose, std::size_t index, const std::vector<CanvasCall>& calls)
{
    if (index >= calls.size()) {
        std::fprintf(stderr, "  %s: no call %zu (%zu calls)\n", whose, index, calls.size());
        return;
    }
    static const char* const kNames[] = {"style", "width", "color", "moveto", "lineto"};
    const CanvasCall& call = calls[index];
    std::fprintf(stderr, "  %s: call %zu: %s %" PRId64 " %" PRId32 "\n", whose, index, kNames[call.kind],
                 call.a, call.b);
}

// Fails, naming the first call where they part, unless `actual` from
// `actual_from` on is `expected` from `expected_from` on.
inline void check_same_calls(const char* what, const std::vector<CanvasCall>& expected,
                             std::size_t expected_from, const std::vector<CanvasCall>& actual,
                             std::size_t actual_from)
{
    const bool same = expected.size() - expected_from == actual.size() - actual_from
        && std::equal(expected.begin() + static_cast<std::ptrdiff_t>(expected_from), expected.end(),
                      actual.begin() + static_cast<std::ptrdiff_t>(actual_from));
    if (same) return;
    std::size_t offset = 0;
    while (expected_from + offset < expected.size() && actual_from + offset < actual.size()
           && expected[expected_from + offset] == actual[actual_from + offset])
        ++offset;
    std::fprintf(stderr, "%s: the calls part at the %zu-th compared\n", what, offset);
    print_call("expected", expected_from + offset, expected);
    print_call("actual", actual_from + offset, actual);
    ZELVA_CHECK(same);
}

}  // namespace zelva::fuzz

#pragma once
// A canvas that writes down every call, one line each, in the words of
// zelva-render's trace.

#include "turtle/canvas.h"
#include "turtle/canvas_trace.h"

#include <string>
#include <vector>

namespace zelva::test_support {

class RecordingCanvas final : public turtle::Canvas {
public:
    std::vector<std::string> calls;

    void set_style(PenStyle style) override { calls.push_back(turtle::style_call(style)); }
    void set_width(std::int32_t width) override { calls.push_back(turtle::width_call(width)); }
    void set_color(Color color) override { calls.push_back(turtle::color_call(color)); }
    void move_to(std::int32_t x, std::int32_t y) override { calls.push_back(turtle::move_call(x, y)); }
    void line_to(std::int32_t x, std::int32_t y) override { calls.push_back(turtle::line_call(x, y)); }

    // Only the line ends, in order.
    std::vector<std::string> lines() const
    {
        std::vector<std::string> result;
        for (const auto& call : calls)
            if (call.starts_with("lineto")) result.push_back(call);
        return result;
    }
};

}  // namespace zelva::test_support

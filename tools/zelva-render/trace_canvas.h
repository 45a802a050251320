#pragma once
// A canvas that prints every call as one line before passing it on.

#include "turtle/canvas.h"

#include <cstdio>
#include <string>

namespace zelva::render {

class TraceCanvas final : public turtle::Canvas {
public:
    TraceCanvas(std::FILE* out, turtle::Canvas& next) : out_(out), next_(next) {}

    void set_style(PenStyle style) override;
    void set_width(std::int32_t width) override;
    void set_color(Color color) override;
    void move_to(std::int32_t x, std::int32_t y) override;
    void line_to(std::int32_t x, std::int32_t y) override;

private:
    // One line of the trace.
    void print(const std::string& call);

    std::FILE* out_;
    turtle::Canvas& next_;
};

}  // namespace zelva::render

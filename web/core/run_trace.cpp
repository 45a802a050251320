/*
 * Runs a command file to its end on a canvas that draws nothing: each call the run makes on it
 * becomes a line of text, in the order of the calls, and the lines together are the result.
 */
#include "web/run_trace.h"

#include "turtle/canvas.h"
#include "turtle/canvas_trace.h"
#include "turtle/run.h"

namespace zelva::web {
namespace {

// Each call as its trace line.
class TraceText final : public turtle::Canvas {
public:
    explicit TraceText(std::string& text) : text_(text) {}

    void set_style(PenStyle style) override { add(turtle::style_call(style)); }
    void set_width(std::int32_t width) override { add(turtle::width_call(width)); }
    void set_color(Color color) override { add(turtle::color_call(color)); }
    void move_to(std::int32_t x, std::int32_t y) override { add(turtle::move_call(x, y)); }
    void line_to(std::int32_t x, std::int32_t y) override { add(turtle::line_call(x, y)); }

private:
    // The last line gets its line end too; a run that makes no calls gives an empty text.
    void add(const std::string& call)
    {
        text_ += call;
        text_ += '\n';
    }

    // Not owned: the string must outlive the canvas.
    std::string& text_;
};

}  // namespace

std::string trace_calls(const std::string& command_file, std::int32_t move_limit)
{
    turtle::RunRequest request;
    request.command_file = command_file;
    request.work_file = std::nullopt;
    request.move_limit = [move_limit] { return move_limit; };
    std::string text;
    TraceText canvas(text);
    turtle::Run run(std::move(request), canvas);
    run.run_to_end();
    return text;
}

}  // namespace zelva::web

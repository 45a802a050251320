#pragma once
// What the page keeps between two of its handlers, as the window does: the
// picture with its pen, the lines drawn on it since the last Clear, and the
// drawing run under way, made a slice at a time so that the page can go back
// to the browser between frames. Between two slices the page may change the
// move limit (it counts from the next command), clear the picture or save it.

#include "line_log.h"
#include "logging_canvas.h"
#include "picture/picture.h"
#include "run/drawing_run.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace zelva::web {

class PageSession {
public:
    // The picture as the window has it once it is shown: blanked at start-up.
    PageSession();

    // Normalizes the command file into the work file and starts a run on the
    // picture; the FileError of either pass leaves here. A run under way is
    // the caller's to refuse.
    void start_run(const std::string& command_file, const std::string& work_file);
    // The value the run's move-limit query answers from now on.
    void set_move_limit(std::int32_t limit) { move_limit_ = limit; }
    // Draws on for about `budget_ms` milliseconds, in slices sized to fit;
    // true once the run has ended (or when there is none).
    bool draw_for(double budget_ms);
    bool running() const { return pass_ != nullptr; }
    // The run under way, or the last one.
    turtle::RunSummary summary() const { return summary_; }

    // The Clear button: pen solid, width 0, black; the picture white.
    void clear();

    const picture::Picture& picture() const { return picture_; }
    const LineLog& lines() const { return lines_; }
    // Whether the pixels changed since the last call.
    bool take_changed();

private:
    picture::Picture picture_;
    LineLog lines_;
    LoggingCanvas canvas_{picture_, lines_};
    std::int32_t move_limit_ = 0;
    // The run under way; gone once it has ended, which closes its work file.
    std::unique_ptr<run::SteppedRun> pass_;
    turtle::RunSummary summary_;
    bool changed_ = true;
    // Forward moves per slice, adapted to how long they take.
    std::int32_t slice_moves_ = 256;
};

}  // namespace zelva::web

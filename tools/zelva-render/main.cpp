// zelva-render: one drawing run on a freshly blanked picture, without a window.

#include "run/drawing_run.h"
#include "render/options.h"
#include "picture/bmp_file.h"
#include "picture/picture.h"
#include "run/parallel_run.h"
#include "run/picture_canvas.h"
#include "trace_canvas.h"

#include <cinttypes>
#include <cstdio>
#include <exception>

namespace {

using namespace zelva;

void print_summary(const turtle::RunSummary& end)
{
    std::printf("end commands %" PRId32 " words %" PRId32 " moves %" PRId32 " heading %" PRId32 " x %" PRId32
                " y %" PRId32 "\n",
                end.commands, end.words, end.moves, end.heading, end.x, end.y);
}

void render_picture(const render::Options& options)
{
    picture::Picture picture;
    picture.blank_at_start();
    run::PictureCanvas canvas(picture);
    render::TraceCanvas tracer(stdout, canvas);

    run::RunRequest request;
    request.command_file = options.command_file;
    request.work_file = options.work_file;
    request.move_limit = [limit = options.move_limit] { return limit; };
    // The trace prints the calls in order as they happen: one thread.
    const int threads = options.threads > 0 ? options.threads : run::default_thread_count();
    const turtle::RunSummary end = options.trace   ? run::drawing_run(request, tracer)
                                   : threads == 1 ? run::drawing_run(request, canvas)
                                                  : run::parallel_drawing_run(request, picture, {.threads = threads});

    if (options.trace) print_summary(end);
    if (!options.output.empty()) picture::save_bmp(picture, options.output);
}

}  // namespace

int main(int argc, char** argv)
{
    const render::Parsed parsed = render::parse_command_line(argc, argv);
    if (!parsed.options) return parsed.exit_code;
    try {
        render_picture(*parsed.options);
    } catch (const std::exception& error) {
        std::fflush(stdout);
        std::fprintf(stderr, "zelva-render: %s\n", error.what());
        return 1;
    }
    if (std::fflush(stdout) != 0) {
        std::fprintf(stderr, "zelva-render: cannot write the trace\n");
        return 1;
    }
    return 0;
}

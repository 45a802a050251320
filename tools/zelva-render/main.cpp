// zelva-render: one drawing run on a freshly blanked picture, without a window.

#include "base/file_error.h"
#include "picture/bmp_file.h"
#include "picture/picture.h"
#include "picture/svg_file.h"
#include "render/options.h"
#include "render/png_file.h"
#include "run/checked_run.h"
#include "run/drawing_run.h"
#include "run/parallel_run.h"
#include "run/picture_canvas.h"
#include "svg_canvas.h"
#include "trace_canvas.h"

#include <cinttypes>
#include <cstdio>
#include <exception>
#include <optional>

namespace {

using namespace zelva;

void print_summary(const turtle::RunSummary& end)
{
    std::printf("end commands %" PRId32 " words %" PRId32 " moves %" PRId32 " heading %" PRId32 " x %" PRId32
                " y %" PRId32 "\n",
                end.commands, end.words, end.moves, end.heading, end.x, end.y);
}

// One warning in the form compilers use, so editors can jump to it.
void print_diagnostic(const std::string& command_file, const run::Diagnostic& diagnostic)
{
    if (diagnostic.line == 0) {
        std::fprintf(stderr, "%s: warning: %s\n", command_file.c_str(), diagnostic.text.c_str());
        return;
    }
    std::fprintf(stderr, "%s:%" PRIu64 ":%" PRIu64 ": warning: %s\n", command_file.c_str(), diagnostic.line,
                 diagnostic.column, diagnostic.text.c_str());
}

run::RunRequest request_of(const render::Options& options)
{
    run::RunRequest request;
    request.command_file = options.command_file;
    request.work_file = options.work_file;
    request.move_limit = [limit = options.move_limit] { return limit; };
    return request;
}

// The run, with the check when asked for: `draw` makes it from the request.
template <typename Draw>
turtle::RunSummary run_drawing(const render::Options& options, const Draw& draw)
{
    run::RunRequest request = request_of(options);
    if (!options.check) return draw(request);
    return run::with_command_file_check(
        request,
        [&](const run::Diagnostic& diagnostic) { print_diagnostic(options.command_file, diagnostic); }, draw);
}

// The raster formats are saved from the picture after the run.
void save_raster(const picture::Picture& picture, const render::Options& options)
{
    if (options.output_format == render::PictureFormat::png) {
        render::save_png(picture, options.output);
    } else {
        picture::save_bmp(picture, options.output);
    }
}

// The trace prints the calls in order as they happen, and the SVG is written
// from them: both need every call on one thread.
int drawing_threads(const render::Options& options)
{
    const bool svg = !options.output.empty() && options.output_format == render::PictureFormat::svg;
    if (options.trace || svg) return 1;
    return options.threads > 0 ? options.threads : run::default_thread_count();
}

void render_on_one_thread(const render::Options& options, picture::Picture& picture)
{
    run::PictureCanvas picture_canvas(picture);
    turtle::Canvas* canvas = &picture_canvas;

    // SVG is written as the lines are drawn.
    std::optional<picture::SvgFile> svg;
    std::optional<render::SvgCanvas> svg_canvas;
    if (!options.output.empty() && options.output_format == render::PictureFormat::svg) {
        svg.emplace(options.output);
        canvas = &svg_canvas.emplace(*svg, picture, *canvas);
    }
    render::TraceCanvas tracer(stdout, *canvas);
    if (options.trace) canvas = &tracer;

    const turtle::RunSummary end = run_drawing(
        options, [&](const run::RunRequest& request) { return run::drawing_run(request, *canvas); });

    if (options.trace) print_summary(end);
    if (options.output.empty()) return;
    if (svg) {
        svg->commit();
        return;
    }
    save_raster(picture, options);
}

void render_picture(const render::Options& options)
{
    picture::Picture picture;
    picture.blank_at_start();
    const int threads = drawing_threads(options);
    if (threads == 1) {
        render_on_one_thread(options, picture);
        return;
    }
    const run::ParallelSettings settings{.threads = threads};
    run_drawing(options, [&](const run::RunRequest& request) {
        return run::parallel_drawing_run(request, picture, settings);
    });
    if (!options.output.empty()) save_raster(picture, options);
}

}  // namespace

int main(int argc, char** argv)
{
    const render::Parsed parsed = render::parse_command_line(argc, argv);
    if (!parsed.options) return parsed.exit_code;
    try {
        render_picture(*parsed.options);
    } catch (const FileError& error) {
        // The window's texts for a picture name no reason; here every file
        // error names the file and the reason.
        std::fflush(stdout);
        std::fprintf(stderr, "zelva-render: %s\n", error.with_reason().c_str());
        return 1;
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

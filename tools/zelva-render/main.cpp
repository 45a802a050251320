// zelva-render: one run on a freshly blanked picture, without a window.

#include "animation_output.h"
#include "base/file_error.h"
#include "picture/bmp_file.h"
#include "picture/picture.h"
#include "picture/svg_file.h"
#include "render/options.h"
#include "render/png_file.h"
#include "run/banded_picture.h"
#include "run/picture_canvas.h"
#include "run/usable_cpus.h"
#include "svg_canvas.h"
#include "trace_canvas.h"
#include "turtle/command_file_check.h"
#include "turtle/drawing_text.h"
#include "turtle/record_drawing.h"
#include "turtle/run.h"

#include <cinttypes>
#include <cstdio>
#include <exception>
#include <optional>

namespace {

using namespace zelva;

void print_end(const turtle::Run& run)
{
    const turtle::TurtleState end = run.state();
    std::printf("end commands %" PRId32 " words %" PRId32 " moves %" PRId32 " heading %" PRId32 " x %" PRId32
                " y %" PRId32 "\n",
                run.command_count(), end.words, end.moves, end.heading, end.x, end.y);
}

// One warning or note in the form compilers use, so editors can jump to it.
void print_diagnostic(const std::string& command_file, const turtle::Diagnostic& diagnostic)
{
    const char* const severity = turtle::severity_name(diagnostic.severity);
    if (diagnostic.line == 0) {
        std::fprintf(stderr, "%s: %s: %s\n", command_file.c_str(), severity, diagnostic.text.c_str());
        return;
    }
    std::fprintf(stderr, "%s:%" PRIu64 ":%" PRIu64 ": %s: %s\n", command_file.c_str(), diagnostic.line,
                 diagnostic.column, severity, diagnostic.text.c_str());
}

// The run's request and, with --check, the check of its command file,
// which must outlive the run.
class Request {
public:
    explicit Request(const render::Options& options)
    {
        request_.command_file = options.command_file;
        request_.work_file = options.work_file;
        request_.move_limit = [limit = options.move_limit] { return limit; };
        if (!options.check) return;
        check_.emplace(options.command_file,
                       [command_file = options.command_file](const turtle::Diagnostic& found) {
                           print_diagnostic(command_file, found);
                       });
        request_.reads = check_->reads();
    }

    turtle::RunRequest& request() { return request_; }
    // Once the run has ended.
    void finish_check()
    {
        if (check_) check_->finish();
    }

private:
    turtle::RunRequest request_;
    std::optional<turtle::CommandFileCheck> check_;
};

// The raster formats are saved from the picture after the run.
void save_raster(const picture::Picture& picture, const render::Options& options)
{
    if (options.output_format == render::PictureFormat::png) {
        render::save_png(picture, options.output);
    } else {
        picture::save_bmp(picture, options.output);
    }
}

bool svg_output(const render::Options& options)
{
    return !options.output.empty() && options.output_format == render::PictureFormat::svg;
}

// The trace prints the calls in order as they happen, and the SVG is written
// from them: both need every call on one thread, as the description needs
// the run's state after every move.
int drawing_threads(const render::Options& options)
{
    if (options.trace || options.describe || svg_output(options)) return 1;
    return options.threads > 0 ? options.threads : run::usable_cpus();
}

// The run on one thread: on the picture's canvas, behind the SVG file's and
// the trace's when they are asked for.
void render_on_one_thread(const render::Options& options, picture::Picture& picture)
{
    run::PictureCanvas picture_canvas(picture);
    turtle::Canvas* canvas = &picture_canvas;

    // SVG is written as the lines are drawn.
    std::optional<picture::SvgFile> svg;
    std::optional<render::SvgCanvas> svg_canvas;
    if (svg_output(options)) {
        svg.emplace(options.output);
        canvas = &svg_canvas.emplace(*svg, picture, *canvas);
    }
    render::TraceCanvas tracer(stdout, *canvas);
    if (options.trace) canvas = &tracer;

    Request request(options);
    turtle::Run run(request.request(), *canvas);
    if (options.describe) {
        turtle::Drawing drawing;
        turtle::record_drawing(run, drawing);
        std::fputs(turtle::describe(drawing).c_str(), stdout);
    } else {
        run.run_to_end();
    }
    request.finish_check();

    if (options.trace) print_end(run);
    if (options.output.empty()) return;
    if (svg) {
        svg->commit();
        return;
    }
    save_raster(picture, options);
}

// The run with its picture drawn in bands on `threads` threads.
void render_in_bands(const render::Options& options, picture::Picture& picture, int threads)
{
    run::BandedPicture banded(picture, {.threads = threads});
    Request request(options);
    request.request().rename_work_file_later = true;
    request.request().threads = threads;
    turtle::Run run(request.request(), banded.canvas());
    banded.run_to_end(run);
    request.finish_check();
    if (!options.output.empty()) save_raster(picture, options);
}

void render_picture(const render::Options& options)
{
    if (!options.animation.empty()) {
        render::save_animation(options);
        return;
    }
    picture::Picture picture;
    picture.blank_at_start();
    const int threads = drawing_threads(options);
    if (threads == 1) {
        render_on_one_thread(options, picture);
        return;
    }
    render_in_bands(options, picture, threads);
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

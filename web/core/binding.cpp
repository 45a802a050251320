// The functions the page calls, over one page session. Plain C functions of
// numbers and pointers into the module's memory: the page needs a handful,
// called through cwrap, and nothing of C++ crosses into JavaScript.
//
// Every function that can fail returns a status (0: done) and leaves the
// error's text for zelva_error_text(); no exception reaches JavaScript.

#include "web/command_check.h"
#include "web/page_session.h"
#include "web/picture_changes.h"
#include "web/picture_rgba.h"
#include "web/warm_up.h"

#include "picture/bmp_writer.h"

#include <emscripten/emscripten.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace zelva;

// A session and what the page's canvas shows of its picture.
struct Page {
    web::PageSession session;
    web::PictureChanges shown{picture::Picture::kWidth, picture::Picture::kHeight};
    std::int32_t runs_started = 0;
};

Page& the_page()
{
    static Page page;
    return page;
}

// During a warm-up, a page of its own that no canvas shows: the functions
// below act on it instead, so that the warm-up runs the very code a press
// runs (web/warm_up.h).
std::unique_ptr<Page> warm_up_page;

Page& page()
{
    return warm_up_page ? *warm_up_page : the_page();
}
web::PageSession& session()
{
    return page().session;
}

std::string last_error;
// The bytes of the last export (BMP, SVG, findings) until the next one.
std::vector<std::uint8_t> exported;
std::vector<std::uint8_t> rgba(std::size_t{picture::Picture::kWidth} * picture::Picture::kHeight * 4);

template <typename Action>
int guarded(Action action)
{
    try {
        action();
        return 0;
    } catch (const std::exception& error) {
        last_error = error.what();
        return -1;
    }
}

// As guarded, for an action that answers yes or no: 1 or 0, or -1.
template <typename Question>
int guarded_answer(Question question)
{
    bool answer = false;
    const int status = guarded([&] { answer = question(); });
    return status != 0 ? status : answer ? 1 : 0;
}

template <typename Bytes>
void export_bytes(const Bytes& bytes)
{
    exported.assign(bytes.begin(), bytes.end());
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* zelva_error_text()
{
    return last_error.c_str();
}

// Starts a run; 0 when it started, -1 when normalization or the start failed.
EMSCRIPTEN_KEEPALIVE int zelva_start_run(const char* command_file, const char* work_file)
{
    ++page().runs_started;
    return guarded([&] { session().start_run(command_file, work_file); });
}

// How many runs the page's own session was asked to start, those that failed
// to start too: none of the warm-up's, which has a session of its own (the
// page's tests look).
EMSCRIPTEN_KEEPALIVE std::int32_t zelva_runs_started()
{
    return the_page().runs_started;
}

EMSCRIPTEN_KEEPALIVE void zelva_set_move_limit(std::int32_t limit)
{
    session().set_move_limit(limit);
}

// 1 once the run has ended, 0 while it goes on, -1 when it failed.
EMSCRIPTEN_KEEPALIVE int zelva_draw_for(double budget_ms)
{
    return guarded_answer([budget_ms] { return session().draw_for(budget_ms); });
}

// 1 when a command ran, 0 when the run had ended or ended before it, -1
// when it failed.
EMSCRIPTEN_KEEPALIVE int zelva_step()
{
    return guarded_answer([] { return session().step(); });
}

// As zelva_step, for the commands up to the next forward move.
EMSCRIPTEN_KEEPALIVE int zelva_step_move()
{
    return guarded_answer([] { return session().step_move(); });
}

// Shows the run as it stood after move `moves`; 0, or -1 when it failed.
EMSCRIPTEN_KEEPALIVE int zelva_show_move(std::int32_t moves)
{
    return guarded([&] { session().show_move(moves); });
}

// Where the run stands, as the numbers of the page's core.js VIEW_FIELDS:
// see SessionView and core.js, which reads them by these indexes.
EMSCRIPTEN_KEEPALIVE int zelva_view(std::int32_t* out)
{
    return guarded([&] {
        const web::SessionView view = session().view();
        // No run yet: every count and the turtle's place read 0.
        turtle::TurtleState end = view.has_run ? view.state : turtle::TurtleState{};
        if (!view.has_run) end.heading = 0;
        const turtle::CommandStep* command = view.command ? &*view.command : nullptr;
        const std::int32_t head[] = {
            view.commands,
            end.words,
            end.moves,
            end.heading,
            end.x,
            end.y,
            view.pen.style == PenStyle::solid ? 1 : 0,
            view.pen.width,
            static_cast<std::int32_t>(view.pen.color),
            view.last_shown_move.value_or(-1),
            view.has_run ? (view.ended ? 2 : 1) : 0,
            command ? command->letter : -2,
            command && command->word_read ? 1 : 0,
            command ? static_cast<std::int32_t>(view.span.start.offset) : -1,
            command ? static_cast<std::int32_t>(view.span.to) : -1,
            command ? static_cast<std::int32_t>(view.span.start.line) : 0,
            command ? static_cast<std::int32_t>(view.span.start.column) : 0,
            command ? command->number_count : 0,
        };
        for (const std::int32_t value : head)
            *out++ = value;
        for (const turtle::NumberTaken& number :
             command ? command->numbers : std::array<turtle::NumberTaken, 3>{}) {
            *out++ = number.value;
            *out++ = number.read ? 1 : 0;
        }
    });
}

EMSCRIPTEN_KEEPALIVE void zelva_clear()
{
    session().clear();
}

// Writes the warm-up's drawing of `moves` moves as `command_file` and has
// every function here act on a page of its own until zelva_warm_up_end();
// 0, or -1 when the file could not be written.
EMSCRIPTEN_KEEPALIVE int zelva_warm_up_begin(const char* command_file, std::int32_t moves)
{
    return guarded([&] {
        web::write_warm_up_file(command_file, moves);
        warm_up_page = std::make_unique<Page>();
    });
}

// The page's own session again; the warm-up's and its files are gone.
EMSCRIPTEN_KEEPALIVE void zelva_warm_up_end(const char* command_file, const char* work_file)
{
    warm_up_page.reset();
    std::remove(command_file);
    std::remove(work_file);
}

// The pixels that changed since the last call, as the bytes of an ImageData
// of their rectangle, whose x, y, width and height go to `area`; null when
// none changed.
EMSCRIPTEN_KEEPALIVE std::uint8_t* zelva_changed_area(std::int32_t* area)
{
    if (!session().take_changed()) return nullptr;
    const std::span<const std::uint32_t> pixels = session().picture().pixels();
    const web::PixelArea changed = page().shown.take(pixels);
    if (changed.empty()) return nullptr;
    std::uint8_t* row_bytes = rgba.data();
    for (int y = changed.y; y < changed.y + changed.height; ++y) {
        const std::size_t first = static_cast<std::size_t>(y) * picture::Picture::kWidth + changed.x;
        web::copy_as_rgba(pixels.subspan(first, changed.width), row_bytes);
        row_bytes += static_cast<std::size_t>(changed.width) * 4;
    }
    const std::int32_t values[] = {changed.x, changed.y, changed.width, changed.height};
    for (const std::int32_t value : values)
        *area++ = value;
    return rgba.data();
}

// The bytes the last export left.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* zelva_exported_data()
{
    return exported.data();
}
EMSCRIPTEN_KEEPALIVE std::uint32_t zelva_exported_size()
{
    return static_cast<std::uint32_t>(exported.size());
}

// The picture as zelva-render --output saves a BMP.
EMSCRIPTEN_KEEPALIVE int zelva_export_bmp()
{
    return guarded([] {
        const picture::Picture& picture = session().picture();
        export_bytes(picture::encode_bmp(picture.pixels(), picture.kWidth, picture.kHeight));
    });
}

// The lines since the last Clear as SVG; -1 when they were too many to keep.
EMSCRIPTEN_KEEPALIVE int zelva_export_svg()
{
    const web::LineLog& lines = session().lines();
    if (!lines.complete()) {
        last_error = "the lines since the last Clear are too many to keep (over "
            + std::to_string(web::LineLog::kMaxBytes >> 20) + " MB)";
        return -1;
    }
    return guarded([&] { export_bytes(lines.svg(picture::Picture::kWidth, picture::Picture::kHeight)); });
}

// The findings of a checked run, exported as CheckReport::findings; the
// count of all of them, those past the first `max_shown` too, to `total`.
EMSCRIPTEN_KEEPALIVE int zelva_check(const char* command_file, const char* work_file, std::int32_t move_limit,
                                     std::uint32_t max_shown, std::uint32_t* total)
{
    return guarded([&] {
        const web::CheckReport report
            = web::check_command_file(command_file, work_file, move_limit, max_shown);
        *total = static_cast<std::uint32_t>(report.total);
        export_bytes(report.findings);
    });
}

}  // extern "C"

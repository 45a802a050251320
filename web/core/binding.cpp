// The functions the page calls (web/binding.h), each over the session it is
// handed.

#include "web/binding.h"

#include "web/command_check.h"
#include "web/page_animation.h"
#include "web/page_session.h"
#include "web/picture_changes.h"
#include "web/picture_rgba.h"
#include "web/warm_up.h"

#include "picture/bmp_writer.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <span>
#include <string>
#include <vector>

using namespace zelva;
using web::Status;

struct ZelvaSession {
    web::PageSession page;
    // What the page's canvas was last sent of the picture.
    web::PictureChanges shown{picture::Picture::kWidth, picture::Picture::kHeight};
    std::vector<std::uint8_t> rgba
        = std::vector<std::uint8_t>(std::size_t{picture::Picture::kWidth} * picture::Picture::kHeight * 4);
    std::int32_t runs_started = 0;
    std::string error;
    std::vector<std::uint8_t> exported;
    std::unique_ptr<web::PageAnimation> animation;
};

namespace {

// Runs `action` on the session; its exception becomes the session's error.
template <typename Action>
Status guarded(ZelvaSession& session, Action action)
{
    try {
        action();
        return Status::done;
    } catch (const std::exception& error) {
        session.error = error.what();
        return Status::failed;
    }
}

template <typename Bytes>
void export_bytes(ZelvaSession& session, const Bytes& bytes)
{
    session.exported.assign(bytes.begin(), bytes.end());
}

std::uint32_t narrow(std::uint64_t value)
{
    return static_cast<std::uint32_t>(value);
}

web::ViewRecord view_record(const web::SessionView& view)
{
    web::ViewRecord record;
    record.commands = view.commands;
    // No run yet: every count, the turtle's place and its heading read 0.
    turtle::TurtleState state = view.state;
    if (!view.has_run) state.heading = 0;
    record.words = state.words;
    record.moves = state.moves;
    record.heading = state.heading;
    record.x = state.x;
    record.y = state.y;
    record.pen_solid = view.pen.style == PenStyle::solid;
    record.pen_width = view.pen.width;
    record.pen_colour = view.pen.color;
    record.has_run = view.has_run;
    record.ended = view.ended;
    record.has_last_shown_move = view.last_shown_move.has_value();
    record.last_shown_move = view.last_shown_move.value_or(0);
    if (!view.command) return record;
    const turtle::CommandStep& command = *view.command;
    record.has_command = true;
    record.word_read = command.word_read;
    record.number_count = command.number_count;
    for (int i = 0; i < command.number_count; ++i) {
        record.number_values[i] = command.numbers[static_cast<std::size_t>(i)].value;
        record.numbers_read[i] = command.numbers[static_cast<std::size_t>(i)].read;
    }
    if (!view.span) return record;
    record.has_span = true;
    record.from = narrow(view.span->start.offset);
    record.to = narrow(view.span->to);
    record.line = narrow(view.span->start.line);
    record.column = narrow(view.span->start.column);
    for (int i = 0; i < command.number_count; ++i) {
        record.number_from[i] = narrow(view.number_spans[static_cast<std::size_t>(i)].start.offset);
        record.number_to[i] = narrow(view.number_spans[static_cast<std::size_t>(i)].to);
    }
    return record;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE ZelvaSession* zelva_session_new()
{
    return new ZelvaSession;
}

EMSCRIPTEN_KEEPALIVE void zelva_session_free(ZelvaSession* session)
{
    delete session;
}

EMSCRIPTEN_KEEPALIVE const char* zelva_error_text(const ZelvaSession* session)
{
    return session->error.c_str();
}

EMSCRIPTEN_KEEPALIVE Status zelva_start_run(ZelvaSession* session, const char* command_file,
                                            const char* work_file)
{
    ++session->runs_started;
    return guarded(*session, [&] { session->page.start_run(command_file, work_file); });
}

EMSCRIPTEN_KEEPALIVE void zelva_set_move_limit(ZelvaSession* session, std::int32_t limit)
{
    session->page.set_move_limit(limit);
}

EMSCRIPTEN_KEEPALIVE Status zelva_draw_for(ZelvaSession* session, double budget_ms)
{
    return guarded(*session, [&] { session->page.draw_for(budget_ms); });
}

EMSCRIPTEN_KEEPALIVE Status zelva_step(ZelvaSession* session)
{
    return guarded(*session, [&] { session->page.step(); });
}

EMSCRIPTEN_KEEPALIVE Status zelva_step_move(ZelvaSession* session)
{
    return guarded(*session, [&] { session->page.step_move(); });
}

EMSCRIPTEN_KEEPALIVE Status zelva_show_move(ZelvaSession* session, std::int32_t moves)
{
    return guarded(*session, [&] { session->page.show_move(moves); });
}

EMSCRIPTEN_KEEPALIVE std::int32_t zelva_runs_started(const ZelvaSession* session)
{
    return session->runs_started;
}

EMSCRIPTEN_KEEPALIVE Status zelva_view(ZelvaSession* session, web::ViewRecord* view)
{
    return guarded(*session, [&] { *view = view_record(session->page.view()); });
}

EMSCRIPTEN_KEEPALIVE void zelva_clear(ZelvaSession* session)
{
    session->page.clear();
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* zelva_changed_area(ZelvaSession* session, web::AreaRecord* area)
{
    if (!session->page.take_changed()) return nullptr;
    const std::span<const std::uint32_t> pixels = session->page.picture().pixels();
    const web::PixelArea changed = session->shown.take(pixels);
    if (changed.empty()) return nullptr;
    std::uint8_t* row_bytes = session->rgba.data();
    for (int y = changed.y; y < changed.y + changed.height; ++y) {
        const std::size_t first = static_cast<std::size_t>(y) * picture::Picture::kWidth + changed.x;
        web::copy_as_rgba(pixels.subspan(first, changed.width), row_bytes);
        row_bytes += static_cast<std::size_t>(changed.width) * 4;
    }
    *area = {changed.x, changed.y, changed.width, changed.height};
    return session->rgba.data();
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* zelva_exported_data(const ZelvaSession* session)
{
    return session->exported.data();
}

EMSCRIPTEN_KEEPALIVE std::uint32_t zelva_exported_size(const ZelvaSession* session)
{
    return static_cast<std::uint32_t>(session->exported.size());
}

EMSCRIPTEN_KEEPALIVE Status zelva_export_bmp(ZelvaSession* session)
{
    return guarded(*session, [&] {
        const picture::Picture& picture = session->page.picture();
        export_bytes(*session, picture::encode_bmp(picture.pixels(), picture.kWidth, picture.kHeight));
    });
}

EMSCRIPTEN_KEEPALIVE Status zelva_export_svg(ZelvaSession* session)
{
    const web::LineLog& lines = session->page.lines();
    if (!lines.complete()) {
        session->error = "the lines since the last Clear are too many to keep (over "
            + std::to_string(web::LineLog::kMaxBytes >> 20) + " MB)";
        return Status::failed;
    }
    return guarded(*session, [&] {
        export_bytes(*session, lines.svg(picture::Picture::kWidth, picture::Picture::kHeight));
    });
}

EMSCRIPTEN_KEEPALIVE Status zelva_check(ZelvaSession* session, const char* command_file,
                                        const char* work_file, std::int32_t move_limit,
                                        std::uint32_t max_shown, web::CheckRecord* counts)
{
    return guarded(*session, [&] {
        const web::CheckReport report
            = web::check_command_file(command_file, work_file, move_limit, max_shown);
        *counts = {static_cast<std::uint32_t>(report.total)};
        export_bytes(*session, report.findings);
    });
}

EMSCRIPTEN_KEEPALIVE Status zelva_animation_start(ZelvaSession* session, const char* command_file,
                                                  const char* work_file, std::int32_t move_limit,
                                                  const web::AnimationRecord* choice)
{
    session->animation.reset();
    return guarded(*session, [&] {
        session->animation
            = std::make_unique<web::PageAnimation>(command_file, work_file, move_limit, *choice);
    });
}

EMSCRIPTEN_KEEPALIVE Status zelva_animation_encode(ZelvaSession* session, double budget_ms,
                                                   web::ProgressRecord* progress)
{
    if (!session->animation) {
        session->error = "no animation is being made";
        return Status::failed;
    }
    const Status status = guarded(*session, [&] {
        *progress = session->animation->encode_for(budget_ms);
        if (progress->finished) export_bytes(*session, session->animation->take_file());
    });
    if (status == Status::failed || progress->finished) session->animation.reset();
    return status;
}

EMSCRIPTEN_KEEPALIVE void zelva_animation_cancel(ZelvaSession* session)
{
    session->animation.reset();
}

EMSCRIPTEN_KEEPALIVE Status zelva_export_warm_up_drawing(ZelvaSession* session, std::int32_t moves)
{
    return guarded(*session, [&] { export_bytes(*session, web::warm_up_drawing(moves)); });
}

}  // extern "C"

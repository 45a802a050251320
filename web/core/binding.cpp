// The functions the page calls (web/binding.h), each over the session it is
// handed.

#include "web/binding.h"

#include "web/command_check.h"
#include "web/grade_record.h"
#include "web/grading.h"
#include "web/grading_pictures.h"
#include "web/measure.h"
#include "web/page_animation.h"
#include "web/page_session.h"
#include "web/picture_changes.h"
#include "web/picture_rgba.h"
#include "web/run_trace.h"
#include "web/warm_up.h"

#include "picture/bmp_writer.h"
#include "run/grade_text.h"
#include "run/results_tables.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <exception>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <stdexcept>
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
    web::Grading grading;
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

std::string file_text(const char* name)
{
    std::ifstream file(name, std::ios::binary);
    if (!file) throw std::runtime_error(std::string("cannot open ") + name);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

const grade::Grade& last_grade(const ZelvaSession& session)
{
    if (session.grading.grades().empty()) throw std::logic_error("nothing has been graded");
    return session.grading.grades().back();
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

EMSCRIPTEN_KEEPALIVE Status zelva_find_move(ZelvaSession* session, std::int32_t x, std::int32_t y,
                                            web::MoveRecord* found)
{
    return guarded(*session, [&] { *found = {session->page.move_at(x, y)}; });
}

EMSCRIPTEN_KEEPALIVE Status zelva_export_description(ZelvaSession* session)
{
    return guarded(*session, [&] { export_bytes(*session, session->page.description()); });
}

EMSCRIPTEN_KEEPALIVE void zelva_measure(ZelvaSession*, std::int32_t from_x, std::int32_t from_y,
                                        std::int32_t heading, std::int32_t to_x, std::int32_t to_y,
                                        web::WayRecord* way)
{
    const web::Way found = web::way_between({from_x, from_y}, heading, {to_x, to_y});
    *way = {found.first.turn,    found.first.length, found.corrected, found.second.turn,
            found.second.length, found.lands.x,      found.lands.y};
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

EMSCRIPTEN_KEEPALIVE Status zelva_export_trace(ZelvaSession* session, const char* command_file,
                                               std::int32_t move_limit)
{
    return guarded(*session, [&] { export_bytes(*session, web::trace_calls(command_file, move_limit)); });
}

EMSCRIPTEN_KEEPALIVE Status zelva_set_target(ZelvaSession* session, const char* trace_file)
{
    return guarded(*session, [&] { session->grading.set_target(file_text(trace_file)); });
}

EMSCRIPTEN_KEEPALIVE Status zelva_grade(ZelvaSession* session, const char* name, const char* command_file,
                                        std::int32_t move_limit, std::uint32_t tolerance,
                                        web::GradeRecord* grade)
{
    return guarded(*session, [&] {
        *grade = web::grade_record(session->grading.grade(name, command_file, move_limit, tolerance));
    });
}

EMSCRIPTEN_KEEPALIVE void zelva_add_failed_grade(ZelvaSession* session, const char* name, const char* error)
{
    session->grading.add_failed(name, error);
}

EMSCRIPTEN_KEEPALIVE void zelva_forget_grades(ZelvaSession* session)
{
    session->grading.forget_grades();
}

EMSCRIPTEN_KEEPALIVE Status zelva_export_departure(ZelvaSession* session)
{
    return guarded(*session, [&] {
        const grade::Grade& grade = last_grade(*session);
        if (!grade.verdict) return export_bytes(*session, grade.error);
        export_bytes(*session, grade.departure ? grade::departure_text(grade) : std::string());
    });
}

EMSCRIPTEN_KEEPALIVE Status zelva_export_differing_lines(ZelvaSession* session)
{
    return guarded(*session, [&] {
        const grade::Grade& grade = last_grade(*session);
        std::string text;
        const auto list = [&](const char* kind, const std::vector<run::TurtleLine>& lines) {
            for (const run::TurtleLine& line : lines) {
                text += std::string(kind) + "\t" + grade::line_text(line) + "\t"
                    + grade::pen_text(line.width, line.color) + "\n";
            }
        };
        list("missing", grade.missing_lines);
        list("extra", grade.extra_lines);
        export_bytes(*session, text);
    });
}

EMSCRIPTEN_KEEPALIVE Status zelva_export_grade_line(ZelvaSession* session, std::uint32_t tolerance)
{
    return guarded(*session,
                   [&] { export_bytes(*session, grade::grade_line(last_grade(*session), tolerance)); });
}

EMSCRIPTEN_KEEPALIVE Status zelva_export_results_json(ZelvaSession* session)
{
    return guarded(*session, [&] { export_bytes(*session, grade::results_json(session->grading.grades())); });
}

EMSCRIPTEN_KEEPALIVE Status zelva_export_results_csv(ZelvaSession* session)
{
    return guarded(*session, [&] { export_bytes(*session, grade::results_csv(session->grading.grades())); });
}

EMSCRIPTEN_KEEPALIVE Status zelva_export_grading_picture(ZelvaSession* session, web::PictureKind kind,
                                                         bool thumbnail, web::PictureRecord* size)
{
    return guarded(*session, [&] {
        const web::GradingPicture picture = web::grading_picture(session->grading, kind, thumbnail);
        session->exported.resize(picture.pixels.size() * 4);
        if (picture.ink_only) {
            web::copy_ink_as_rgba(picture.pixels, session->exported.data());
        } else {
            web::copy_as_rgba(picture.pixels, session->exported.data());
        }
        *size = {picture.width, picture.height};
    });
}

}  // extern "C"

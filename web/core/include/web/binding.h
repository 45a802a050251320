#pragma once
// The functions the page calls: the core's whole face to JavaScript, plain
// C functions of numbers, strings and pointers into the module's memory,
// called through cwrap (web/page/core.js, whose table of their signatures
// web/generate/ writes from these declarations at build time). Nothing of
// C++ crosses.
//
// Every function but zelva_session_new acts on the session it is handed,
// and on nothing else: the page makes one for its picture and runs, the
// warm-up one of its own that it drops, and the check's worker one. A
// function that can fail returns a Status and keeps the error's text in its
// session for zelva_error_text(); no exception reaches JavaScript. Whatever
// else an advance leads to (whether a command ran, whether the run ended)
// the session's view says. Records are written into memory the caller
// hands in, laid out as web/page_records.h declares them.

#include "web/page_records.h"

#include <cstdint>

// A session: a picture and its pen, the lines since its last Clear, the
// run on it, an animation being encoded and the bytes of its last export (web::PageSession and what
// the page's canvas was last sent of its picture).
struct ZelvaSession;

extern "C" {

// A session with the picture as the window has it once shown: blanked.
ZelvaSession* zelva_session_new();
// Ends the session; its run's work file stays where it was written.
void zelva_session_free(ZelvaSession* session);

// The text of the last error of a function that failed.
const char* zelva_error_text(const ZelvaSession* session);

// Starts a run on the session's picture: normalizes `command_file` into
// `work_file`, as a press of the draw button. The run before it is gone.
zelva::web::Status zelva_start_run(ZelvaSession* session, const char* command_file, const char* work_file);
// The value the run's move-limit query answers from now on: counts from
// the next command.
void zelva_set_move_limit(ZelvaSession* session, std::int32_t limit);
// Draws on for about `budget_ms` milliseconds, in slices sized to fit.
zelva::web::Status zelva_draw_for(ZelvaSession* session, double budget_ms);
// One command, unless the run has ended or ends before it.
zelva::web::Status zelva_step(ZelvaSession* session);
// The commands up to the next forward move or the end of the run.
zelva::web::Status zelva_step_move(ZelvaSession* session);
// Shows the run as it stood right after move `moves` (clamped to those it
// made), picture and all; going on goes on from there.
zelva::web::Status zelva_show_move(ZelvaSession* session, std::int32_t moves);
// How many runs the session was asked to start, those that failed to too.
std::int32_t zelva_runs_started(const ZelvaSession* session);

// Where the run stands, into `view`.
zelva::web::Status zelva_view(ZelvaSession* session, zelva::web::ViewRecord* view);

// The Clear button: the picture white, the pen solid, width 0, black; the
// run's timeline gone with the pictures it was drawn on.
void zelva_clear(ZelvaSession* session);

// The pixels that changed since the last call, as the bytes of an
// ImageData of their rectangle, which goes to `area`; good until the
// session's next call. Null when none changed.
const std::uint8_t* zelva_changed_area(ZelvaSession* session, zelva::web::AreaRecord* area);

// The bytes of the session's last export, until its next one.
const std::uint8_t* zelva_exported_data(const ZelvaSession* session);
std::uint32_t zelva_exported_size(const ZelvaSession* session);
// Exports the picture as zelva-render --output saves a BMP.
zelva::web::Status zelva_export_bmp(ZelvaSession* session);
// Exports the lines since the last Clear as zelva-render's SVG; fails when
// they were too many to keep.
zelva::web::Status zelva_export_svg(ZelvaSession* session);
// Exports the findings of zelva-render --check for `command_file` under
// `move_limit` (writing `work_file` as a run does), one a line as
// ZELVA_FINDING_LINE lays it out, at most `max_shown` of them; the count of
// all to `counts`. The session's picture and run stay as they are.
zelva::web::Status zelva_check(ZelvaSession* session, const char* command_file, const char* work_file,
                               std::int32_t move_limit, std::uint32_t max_shown,
                               zelva::web::CheckRecord* counts);
// The last forward move up to the move shown, and after the last Clear,
// whose line set pixel (x, y) of the picture, into `found`: 0 for none. The
// first call makes the run's move map, which later ones keep in step.
zelva::web::Status zelva_find_move(ZelvaSession* session, std::int32_t x, std::int32_t y,
                                   zelva::web::MoveRecord* found);
// Exports the drawing in words as zelva-render --describe prints it: of the
// moves after the last Clear up to the move shown.
zelva::web::Status zelva_export_description(ZelvaSession* session);
// Into `way`: the commands that take the turtle from turtle point
// (from_x, from_y), facing `heading`, to (to_x, to_y) (web/measure.h).
void zelva_measure(ZelvaSession* session, std::int32_t from_x, std::int32_t from_y, std::int32_t heading,
                   std::int32_t to_x, std::int32_t to_y, zelva::web::WayRecord* way);
// Starts an animation of `command_file` (writing `work_file` as a run
// does) under `move_limit`, with the choices in `choice`, as
// zelva-render --move-limit --animate makes it: on a run of its own, so
// that the session's picture and run stay as they are. An animation under
// way is given up.
zelva::web::Status zelva_animation_start(ZelvaSession* session, const char* command_file,
                                         const char* work_file, std::int32_t move_limit,
                                         const zelva::web::AnimationRecord* choice);
// Encodes the animation's frames for about `budget_ms` milliseconds, how
// far it has got to `progress`; once finished, the file is the session's
// export and the animation is gone.
zelva::web::Status zelva_animation_encode(ZelvaSession* session, double budget_ms,
                                          zelva::web::ProgressRecord* progress);
// Gives up the animation under way, if there is one.
void zelva_animation_cancel(ZelvaSession* session);
// Exports the warm-up's made-up drawing of `moves` forward moves, a command
// file to run and check as a press would (web/warm_up.h).
zelva::web::Status zelva_export_warm_up_drawing(ZelvaSession* session, std::int32_t moves);

// Exports the calls zelva-render --trace prints for `command_file` under
// `move_limit`, before its end line: what an exercise's link holds of its
// target. The run leaves no work file, and the session's picture and run
// stay as they are.
zelva::web::Status zelva_export_trace(ZelvaSession* session, const char* command_file,
                                      std::int32_t move_limit);

// The target to grade against, from the calls of a trace in `trace_file`;
// the grades so far go. A trace that cannot be replayed fails and leaves
// the target before.
zelva::web::Status zelva_set_target(ZelvaSession* session, const char* trace_file);
// Draws `command_file` as zelva-grade draws an attempt, under `move_limit`,
// compares it with the target within `tolerance` pixels and keeps its
// grade under `name`, into `grade`. An attempt that cannot be drawn is a
// grade without a verdict, its error in words; only the lack of a target
// fails.
zelva::web::Status zelva_grade(ZelvaSession* session, const char* name, const char* command_file,
                               std::int32_t move_limit, std::uint32_t tolerance,
                               zelva::web::GradeRecord* grade);
// Keeps the grade of an attempt the page refused before drawing it.
void zelva_add_failed_grade(ZelvaSession* session, const char* name, const char* error);
// The grades kept go; the target stays.
void zelva_forget_grades(ZelvaSession* session);
// Exports the last grade in words: its departure (zelva-grade's "at move
// N: ..." as its report shows it), or why the attempt failed; empty for
// the same picture and the same lines.
zelva::web::Status zelva_export_departure(ZelvaSession* session);
// Exports the lines of the last grade that its target has and its attempt
// lacks, and the reverse, those zelva-grade's report lists: one a line,
// KIND TAB LINE TAB PEN LF, KIND "missing" or "extra", LINE and PEN in the
// report's words ("(0, -100) to (100, -100)", "p(1) c(0,0,0)"); the counts
// of all are the grade's.
zelva::web::Status zelva_export_differing_lines(ZelvaSession* session);
// Exports the last grade's line as zelva-grade prints it, under `tolerance`.
zelva::web::Status zelva_export_grade_line(ZelvaSession* session, std::uint32_t tolerance);
// Exports the grades kept as zelva-grade's results.json, or results.csv.
zelva::web::Status zelva_export_results_json(ZelvaSession* session);
zelva::web::Status zelva_export_results_csv(ZelvaSession* session);
// Exports a picture of the grading as the bytes of an ImageData, its size
// into `size`: whole, or as a thumbnail as zelva-grade's report has it.
zelva::web::Status zelva_export_grading_picture(ZelvaSession* session, zelva::web::PictureKind kind,
                                                bool thumbnail, zelva::web::PictureRecord* size);

}  // extern "C"

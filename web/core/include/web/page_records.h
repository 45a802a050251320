#pragma once
// What crosses from the core to the page besides bytes: the status of a
// function that can fail, and the records the binding writes into memory
// the page hands it, or reads from there (web/binding.h). Each record is
// declared once, as the table of its fields below: the struct is made from
// the table here, and the page's module of the records' layouts (each
// field's name, type and offset, which web/page/core.js reads and writes
// by name) from the same table by web/generate/ at build time, so that
// neither side keeps the other's order by hand.
//
// A table lists FIELD(type, name) and ARRAY(type, name, count), in the
// record's order; a type is std::int32_t, std::uint32_t or bool. A flag
// `has_...` says whether the fields after it up to the next flag hold
// anything: no value of a field stands for "none".

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace zelva::web {

// What a function that can fail returns; after `failed`, the session holds
// the error's text.
enum class Status : std::int32_t { done = 0, failed = -1 };

// Where the session's run stands (SessionView): the figures of --trace's
// end line; the picture's pen, which the next line draws with (colour
// 0x00BBGGRR); how far the timeline goes; and the command just run, when it
// is known: whether its word was read (else the input had ended and the
// last word ran again), its bytes in the command file with the line and
// column of the first, as --check counts them, and each number it read:
// the cell's value after the read, whether a digit was taken, and the bytes
// the read took.
#define ZELVA_VIEW_RECORD(FIELD, ARRAY)                                                                      \
    FIELD(std::int32_t, commands)                                                                            \
    FIELD(std::int32_t, words)                                                                               \
    FIELD(std::int32_t, moves)                                                                               \
    FIELD(std::int32_t, heading)                                                                             \
    FIELD(std::int32_t, x)                                                                                   \
    FIELD(std::int32_t, y)                                                                                   \
    FIELD(bool, pen_solid)                                                                                   \
    FIELD(std::int32_t, pen_width)                                                                           \
    FIELD(std::uint32_t, pen_colour)                                                                         \
    FIELD(bool, has_run)                                                                                     \
    FIELD(bool, ended)                                                                                       \
    FIELD(bool, has_last_shown_move)                                                                         \
    FIELD(std::int32_t, last_shown_move)                                                                     \
    FIELD(bool, has_command)                                                                                 \
    FIELD(bool, word_read)                                                                                   \
    FIELD(std::int32_t, number_count)                                                                        \
    ARRAY(std::int32_t, number_values, 3)                                                                    \
    ARRAY(bool, numbers_read, 3)                                                                             \
    FIELD(bool, has_span)                                                                                    \
    FIELD(std::uint32_t, from)                                                                               \
    FIELD(std::uint32_t, to)                                                                                 \
    FIELD(std::uint32_t, line)                                                                               \
    FIELD(std::uint32_t, column)                                                                             \
    ARRAY(std::uint32_t, number_from, 3)                                                                     \
    ARRAY(std::uint32_t, number_to, 3)

// The rectangle of the picture that changed: pixels x..x+width-1 of rows
// y..y+height-1.
#define ZELVA_AREA_RECORD(FIELD, ARRAY)                                                                      \
    FIELD(std::int32_t, x)                                                                                   \
    FIELD(std::int32_t, y)                                                                                   \
    FIELD(std::int32_t, width)                                                                               \
    FIELD(std::int32_t, height)

// A check's count of its findings, those past the ones exported too.
#define ZELVA_CHECK_RECORD(FIELD, ARRAY) FIELD(std::uint32_t, total)

// The last move that drew a pixel, 0 for none.
#define ZELVA_MOVE_RECORD(FIELD, ARRAY) FIELD(std::int32_t, move)

// A way from one point to another (web/measure.h): a turn right (left when
// negative) and a forward move, a second pair when they correct it, and the
// turtle point the commands land on.
#define ZELVA_WAY_RECORD(FIELD, ARRAY)                                                                       \
    FIELD(std::int32_t, turn)                                                                                \
    FIELD(std::int32_t, length)                                                                              \
    FIELD(bool, corrected)                                                                                   \
    FIELD(std::int32_t, second_turn)                                                                         \
    FIELD(std::int32_t, second_length)                                                                       \
    FIELD(std::int32_t, x)                                                                                   \
    FIELD(std::int32_t, y)

// An attempt's grade against the session's target (run/grade.h): its
// verdict, numbered as run::Verdict (the page's module names them as
// results.json does), none for an attempt that failed; the pixels missing,
// extra and in the wrong colour, and the lines missing and extra; the first
// departure's attempt move and target move; and the attempt move's command,
// its bytes in the command file with the line and column of the first.
#define ZELVA_GRADE_RECORD(FIELD, ARRAY)                                                                     \
    FIELD(bool, has_verdict)                                                                                 \
    FIELD(std::int32_t, verdict)                                                                             \
    FIELD(std::uint32_t, missing)                                                                            \
    FIELD(std::uint32_t, extra)                                                                              \
    FIELD(std::uint32_t, wrong_colour)                                                                       \
    FIELD(std::uint32_t, missing_lines)                                                                      \
    FIELD(std::uint32_t, extra_lines)                                                                        \
    FIELD(bool, has_move)                                                                                    \
    FIELD(std::int32_t, move)                                                                                \
    FIELD(bool, has_target_move)                                                                             \
    FIELD(std::int32_t, target_move)                                                                         \
    FIELD(bool, has_command)                                                                                 \
    FIELD(std::uint32_t, from)                                                                               \
    FIELD(std::uint32_t, to)                                                                                 \
    FIELD(std::uint32_t, line)                                                                               \
    FIELD(std::uint32_t, column)

// The size of an exported picture (its bytes an ImageData's).
#define ZELVA_PICTURE_RECORD(FIELD, ARRAY)                                                                   \
    FIELD(std::int32_t, width)                                                                               \
    FIELD(std::int32_t, height)

// Which picture of the session's grading to export (web/grading_pictures.h):
// the target's, the last attempt's, and the picture of their differences
// with its legend; and for the layers over the page's picture, the target's
// ink alone and the differences' ink alone, the rest transparent.
enum class PictureKind : std::int32_t { target, attempt, differences, target_ink, difference_ink };

// A finding as the check exports it (zelva_check), one a line: these fields
// of turtle::Diagnostic in this order, a tab after each but the last, which
// a line feed ends (its text holds neither). A line and column of 0 stand
// for the file as a whole; the severity is named as zelva-render --check
// names it (turtle::severity_name).
#define ZELVA_FINDING_LINE(FIELD) FIELD(line) FIELD(column) FIELD(severity) FIELD(text)

// An animation the page asks for (the page writes it, the core reads it),
// with zelva-render --animate's choices: an animated PNG or a GIF; the
// range, from after move `from` up to move `to` (none: the run's end); the
// pace, a frame after every `moves_per_frame` moves or `frames` frames (0
// for both: the default); each frame's time in hundredths of a second; the
// turtle drawn on the frames; a first frame before the first move.
#define ZELVA_ANIMATION_RECORD(FIELD, ARRAY)                                                                 \
    FIELD(bool, apng)                                                                                        \
    FIELD(std::int32_t, from)                                                                                \
    FIELD(std::int32_t, moves_per_frame)                                                                     \
    FIELD(std::int32_t, frames)                                                                              \
    FIELD(std::int32_t, frame_time)                                                                          \
    FIELD(bool, turtle)                                                                                      \
    FIELD(bool, start_frame)                                                                                 \
    FIELD(bool, has_to)                                                                                      \
    FIELD(std::int32_t, to)

// How far an animation has got: the frames encoded, of all; whether a GIF
// whose exact colours ran out is being encoded again with the reduced ones
// (counting from 0 again); whether the file is whole.
#define ZELVA_PROGRESS_RECORD(FIELD, ARRAY)                                                                  \
    FIELD(std::uint32_t, frames_done)                                                                        \
    FIELD(std::uint32_t, frames_total)                                                                       \
    FIELD(bool, reducing_colours)                                                                            \
    FIELD(bool, finished)

#define ZELVA_RECORD_FIELD(type, name) type name{};
#define ZELVA_RECORD_ARRAY(type, name, count) type name[count]{};

struct ViewRecord {
    ZELVA_VIEW_RECORD(ZELVA_RECORD_FIELD, ZELVA_RECORD_ARRAY)
};
struct AreaRecord {
    ZELVA_AREA_RECORD(ZELVA_RECORD_FIELD, ZELVA_RECORD_ARRAY)
};
struct CheckRecord {
    ZELVA_CHECK_RECORD(ZELVA_RECORD_FIELD, ZELVA_RECORD_ARRAY)
};
struct MoveRecord {
    ZELVA_MOVE_RECORD(ZELVA_RECORD_FIELD, ZELVA_RECORD_ARRAY)
};
struct WayRecord {
    ZELVA_WAY_RECORD(ZELVA_RECORD_FIELD, ZELVA_RECORD_ARRAY)
};
struct GradeRecord {
    ZELVA_GRADE_RECORD(ZELVA_RECORD_FIELD, ZELVA_RECORD_ARRAY)
};
struct PictureRecord {
    ZELVA_PICTURE_RECORD(ZELVA_RECORD_FIELD, ZELVA_RECORD_ARRAY)
};

struct AnimationRecord {
    ZELVA_ANIMATION_RECORD(ZELVA_RECORD_FIELD, ZELVA_RECORD_ARRAY)
};
struct ProgressRecord {
    ZELVA_PROGRESS_RECORD(ZELVA_RECORD_FIELD, ZELVA_RECORD_ARRAY)
};

#undef ZELVA_RECORD_FIELD
#undef ZELVA_RECORD_ARRAY

// The page reads them as the generated layouts say: plain memory, no
// pointers, nothing a constructor must set up.
static_assert(std::is_standard_layout_v<ViewRecord> && std::is_trivially_copyable_v<ViewRecord>);
static_assert(std::is_standard_layout_v<AreaRecord> && std::is_trivially_copyable_v<AreaRecord>);
static_assert(std::is_standard_layout_v<CheckRecord> && std::is_trivially_copyable_v<CheckRecord>);
static_assert(std::is_standard_layout_v<MoveRecord> && std::is_trivially_copyable_v<MoveRecord>);
static_assert(std::is_standard_layout_v<WayRecord> && std::is_trivially_copyable_v<WayRecord>);
static_assert(std::is_standard_layout_v<GradeRecord> && std::is_trivially_copyable_v<GradeRecord>);
static_assert(std::is_standard_layout_v<PictureRecord> && std::is_trivially_copyable_v<PictureRecord>);
static_assert(std::is_standard_layout_v<AnimationRecord> && std::is_trivially_copyable_v<AnimationRecord>);
static_assert(std::is_standard_layout_v<ProgressRecord> && std::is_trivially_copyable_v<ProgressRecord>);

}  // namespace zelva::web

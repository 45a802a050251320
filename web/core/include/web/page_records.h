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
static_assert(std::is_standard_layout_v<AnimationRecord> && std::is_trivially_copyable_v<AnimationRecord>);
static_assert(std::is_standard_layout_v<ProgressRecord> && std::is_trivially_copyable_v<ProgressRecord>);

}  // namespace zelva::web

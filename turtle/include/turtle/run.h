#pragma once
// A run: what a press of the draw button starts, and what every front end
// makes the same way, from one RunRequest. Making it normalizes the command
// file into the work file (turtle/normalize.h) and starts the turtle at the
// picture centre; its front end then advances it as it needs: by one
// command, by a number of forward moves, or to the end. However it is
// advanced, the canvas sees the same calls and the run ends the same way:
// the window runs it to the end, its after-move hook keeping the window
// alive; zelva-render runs it to the end, on one thread or drawn in bands
// (run/banded_picture.h), with the plain reads or the checked ones; the web
// page runs it a slice of moves between two frames, or a command at a time
// for a learner to watch, and goes back to a snapshot.
//
// Between two advances the front end may change what the move-limit query
// answers (it counts from the next command) and use the canvas as the
// after-move hook may. Errors leave the constructor and the advances as
// exceptions whose what() is for the user.

#include "base/defaults.h"
#include "base/pen.h"
#include "turtle/canvas.h"
#include "turtle/text_source.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace zelva::turtle {

// Asked before every command; the run stops once the move count reaches it.
using MoveLimitQuery = std::function<std::int32_t()>;
// Run after every forward move, once its line is drawn.
using AfterMoveHook = std::function<void()>;

// How a run reads its words and numbers and runs its loop
// (turtle/internal/interpreter.h): the plain reads unless the request names
// others, such as the checked reads of turtle/checked_reads.h. Made afresh
// for every run.
class Reads;
using ReadsMaker = std::function<std::unique_ptr<Reads>()>;

struct RunRequest {
    std::string command_file;
    // Where the work file is written and left; none: into an unnamed
    // temporary file that goes with the run.
    std::optional<std::string> work_file = kWorkFileName;
    MoveLimitQuery move_limit;
    AfterMoveHook after_move = [] {};
    // The pen's width and colour as the run finds them, for the state it
    // reports (TurtleState::pen); they draw nothing.
    Pen pen_at_start = kBlankedPen;
    // Empty: the plain reads.
    ReadsMaker reads;
    // The work file is put in place by Run::put_work_file_in_place() rather
    // than as the run starts: the banded run renames it on a thread of its
    // own while the drawing starts, as a rename can wait for the file system.
    bool rename_work_file_later = false;
    // The threads the run may use, its own included: with more than one,
    // the command file is normalized in slices side by side (on four at
    // most), and with four or more a run with the plain reads run to the
    // end from its start reads its work text ahead in chunks side by side.
    // Whatever the count, the run does and draws the same.
    int threads = 1;
};

// The first byte of a word when no word has been read yet: selects no command.
inline constexpr int kNoWord = -1;

// Where a run stands: everything it carries from one command to the next.
struct TurtleState {
    std::int32_t x = 0;  // turtle point, relative to the picture centre
    std::int32_t y = 0;
    std::int32_t heading = -90;
    // The pen as the run's own calls left it: made clear at the start; its
    // width and colour are those the run started with until its own "p"
    // above 0 and "c". What else changes the picture's pen meanwhile (Clear)
    // is the front end's to know.
    Pen pen;
    std::int32_t moves = 0;  // forward moves made
    std::int32_t words = 0;  // words read, of the command count
    // The interpreter's number cells: a failed number read leaves them as
    // they are.
    std::int32_t argument = 0;
    std::int32_t red = 0;
    std::int32_t green = 0;
    std::int32_t blue = 0;
    int word = kNoWord;  // the last word's first byte, which a failed word read keeps
    friend bool operator==(const TurtleState&, const TurtleState&) = default;
};

// Byte offsets [from, to) in the work text the run reads (TextSource::offset).
struct TextSpan {
    std::uint64_t from = 0;
    std::uint64_t to = 0;
    friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

// One number read of a command.
struct NumberTaken {
    std::int32_t value = 0;  // the cell after the read
    bool read = false;  // a digit was taken; else the cell kept its value
    TextSpan span;  // what the read took after the white space before it
};

// What one command read and what it left.
struct CommandStep {
    int letter = kNoWord;  // the word's first byte, which selects the command
    bool word_read = false;  // false: the input had ended and the last word is taken again
    // From the word's first byte to the last byte its reads took, and the
    // line end just after that when there is one (the command's ")").
    TextSpan span;
    std::array<NumberTaken, 3> numbers{};
    int number_count = 0;
    TurtleState after;
};

// Where a run stood between two advances; Run::resume() goes on from there.
struct RunSnapshot {
    TurtleState state;
    TextSource::Snapshot reading;
    bool ended = false;
};

class Run {
public:
    // Normalizes the request's command file into its work file and starts
    // the turtle on `canvas`, which must outlive the run: the pen made clear
    // and moved to the picture centre. Throws the FileError of either file.
    Run(RunRequest request, Canvas& canvas);
    Run(Run&&) noexcept;
    Run& operator=(Run&&) noexcept;
    // Removes the work file written unless it was put in place.
    ~Run();

    // Runs the next command unless the run ends at the tests before it;
    // true when a command ran, last_step() then telling what it was. The
    // tests after it are made at once, so ended() is true after the last.
    bool step();
    // Runs on until the run ends or `moves` more forward moves have been
    // made (0 or below: none, though the run may still end); true once the
    // run has ended.
    bool run_moves(std::int32_t moves);
    void run_to_end();

    // A run that has ended, or that an error broke off, stays ended.
    bool ended() const;
    // The number of ")" normalization counted: the most words the run reads.
    std::int32_t command_count() const;
    TurtleState state() const;
    // The command the last step() ran.
    const CommandStep& last_step() const;

    RunSnapshot snapshot() const;
    // Goes on from `snapshot`, which this run took. The canvas is left as it
    // is. Throws std::logic_error for reads that keep state of their own that
    // a snapshot does not hold (the checked reads' findings), and
    // std::runtime_error where the work file cannot be read again.
    void resume(const RunSnapshot& snapshot);

    // For a request with rename_work_file_later: renames the work file into
    // place, and does nothing once it is. It touches nothing the run's
    // advances touch, so another thread may call it while they go on.
    void put_work_file_in_place();

    struct Inside;  // turtle/internal/interpreter.h

private:
    void advance(std::int32_t pause_at_moves, std::int32_t pause_at_words, CommandStep* step);

    std::unique_ptr<Inside> inside_;
};

}  // namespace zelva::turtle

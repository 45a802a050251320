#pragma once
// A run drawn for comparing: on a freshly blanked picture, as zelva-render
// draws it, on the calling thread, with its lines kept; and kept itself,
// with a snapshot every kSnapshotMoves moves, so that the command that made
// any of its moves (a departure's) is found again by going back to the
// snapshot before it rather than by running the file again.

#include "base/file_ptr.h"
#include "picture/picture.h"
#include "run/drawn_line.h"
#include "turtle/canvas.h"
#include "turtle/command_file_positions.h"
#include "turtle/run.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace zelva::run {

// The command that made a move, and where it stands in the command file.
struct MoveCommand {
    turtle::FileSpan span;  // its bytes in the command file, its ")" included
    std::string text;  // those bytes, the first kMostCommandBytes of them
};

inline constexpr std::size_t kMostCommandBytes = 256;
inline constexpr std::int32_t kSnapshotMoves = 1 << 16;

class RunDrawing {
public:
    // Runs `request`, which must use the plain reads (a run with the
    // checked ones cannot go back to a snapshot), to its end on a picture
    // blanked at start-up, the run's pen that picture's. The errors of
    // turtle::Run leave here.
    explicit RunDrawing(turtle::RunRequest request);
    ~RunDrawing();
    RunDrawing(const RunDrawing&) = delete;
    RunDrawing& operator=(const RunDrawing&) = delete;

    const picture::Picture& picture() const { return picture_; }
    std::span<const DrawnLine> lines() const { return lines_; }
    DrawingView view() const { return {picture_.pixels(), lines_}; }
    // Where the run stood when it ended.
    const turtle::TurtleState& end() const { return end_; }

    // The command that made forward move `move` (1 for the first, at most
    // end().moves), drawing nothing. Throws std::runtime_error when the
    // command file cannot be read again.
    MoveCommand command_of_move(std::int32_t move);

private:
    // Passes the calls on to the drawing's canvas except while a command is
    // looked for again.
    class QuietCanvas;

    picture::Picture picture_;
    std::vector<DrawnLine> lines_;
    std::unique_ptr<QuietCanvas> canvas_;
    // Opened before normalization reads it, as the check opens it, for the
    // commands' places.
    FilePtr command_file_;
    std::string command_file_name_;
    std::unique_ptr<turtle::Run> run_;
    std::vector<turtle::RunSnapshot> snapshots_;  // at moves 0, kSnapshotMoves, 2 kSnapshotMoves, ...
    turtle::TurtleState end_;
};

}  // namespace zelva::run

/*
 * Runs a command file to its end once, collecting the picture and its lines, and keeps a snapshot
 * of the run after every kSnapshotMoves moves. A later question about one move resumes a snapshot
 * before it and replays from there with the canvas quiet, then reads the command's text through
 * the file handle kept open since construction. Replays leave the run wherever they stop, so each
 * begins by resuming a snapshot.
 */
#include "run/run_drawing.h"

#include "run/drawing_canvas.h"

#include <algorithm>
#include <stdexcept>

namespace zelva::run {
namespace {

// Past this the lines grow by doubling: a run that is stopped early by its
// move limit should not take memory for lines it never draws.
constexpr std::size_t kMostLinesReserved = std::size_t{1} << 22;

}  // namespace

// Passes calls on to the drawing canvas unless quiet: a replay would otherwise add its lines to
// the picture and the list a second time.
class RunDrawing::QuietCanvas final : public turtle::Canvas {
public:
    QuietCanvas(picture::Picture& picture, std::vector<DrawnLine>& lines) : drawing_(picture, lines) {}

    void set_style(PenStyle style) override
    {
        if (!quiet) drawing_.set_style(style);
    }
    void set_width(std::int32_t width) override
    {
        if (!quiet) drawing_.set_width(width);
    }
    void set_color(Color color) override
    {
        if (!quiet) drawing_.set_color(color);
    }
    void move_to(std::int32_t x, std::int32_t y) override
    {
        if (!quiet) drawing_.move_to(x, y);
    }
    void line_to(std::int32_t x, std::int32_t y) override
    {
        if (!quiet) drawing_.line_to(x, y);
    }

    bool quiet = false;

private:
    DrawingCanvas drawing_;
};

// A failed open is not reported here: command_of_move throws for it.
RunDrawing::RunDrawing(turtle::RunRequest request)
    : canvas_(std::make_unique<QuietCanvas>(picture_, lines_)),
      command_file_(std::fopen(request.command_file.c_str(), "rb")),
      command_file_name_(request.command_file)
{
    picture_.blank_at_start();
    request.pen_at_start = picture_.pen();
    run_ = std::make_unique<turtle::Run>(std::move(request), *canvas_);
    // Each word read makes at most one move.
    lines_.reserve(
        std::min<std::size_t>(static_cast<std::size_t>(run_->command_count()), kMostLinesReserved));
    snapshots_.push_back(run_->snapshot());
    while (!run_->run_moves(kSnapshotMoves))
        snapshots_.push_back(run_->snapshot());
    // Taken now, as replays move run_ away from its end.
    end_ = run_->state();
}

RunDrawing::~RunDrawing() = default;

MoveCommand RunDrawing::command_of_move(std::int32_t move)
{
    if (!command_file_) throw std::runtime_error("cannot read " + command_file_name_ + " again");
    // Snapshot i stands after i * kSnapshotMoves moves. The - 1 makes a move that ends on a
    // snapshot start from the one before: move kSnapshotMoves uses snapshot 0.
    const std::size_t nearest
        = std::min(static_cast<std::size_t>(std::max(move - 1, 0) / kSnapshotMoves), snapshots_.size() - 1);
    canvas_->quiet = true;
    try {
        run_->resume(snapshots_[nearest]);
        run_->run_moves(move - 1 - run_->state().moves);
        // The last move is made by single steps, so that last_step() is the command that made it.
        while (run_->state().moves < move && run_->step()) {}
    } catch (...) {
        canvas_->quiet = false;
        throw;
    }
    canvas_->quiet = false;
    if (run_->state().moves != move) throw std::runtime_error(command_file_name_ + " makes no such move");

    turtle::CommandFilePositions positions(command_file_.get());
    MoveCommand command;
    command.span = positions.span(run_->last_step().span);
    const std::size_t length
        = std::min<std::uint64_t>(command.span.to - command.span.start.offset, kMostCommandBytes);
    command.text.resize(length);
    if (std::fseek(command_file_.get(), static_cast<long>(command.span.start.offset), SEEK_SET) != 0
        || std::fread(command.text.data(), 1, length, command_file_.get()) != length) {
        throw std::runtime_error("cannot read " + command_file_name_ + " again");
    }
    // The next command looked for reads the file from its start again.
    std::rewind(command_file_.get());
    return command;
}

}  // namespace zelva::run

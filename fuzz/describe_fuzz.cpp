// A run's drawing recorded move by move, its description and its move map.
// Input: the move limit as four bytes, little-endian, then the command file
// (as run_fuzz's).
//
// Recorded a move at a time onto the picture with its move map beside it,
// the run must end as the plain run to the end does and leave the same
// picture. The drawing counts every move: its lines and its invisible moves
// add up to the moves made, it has no more paths than lines, and the paths
// it keeps follow one another. The description is lines of text, each ended
// by a line feed. The map names no move beyond those made, and every pixel
// it names no move for is still white.

#include "check.h"
#include "picture/move_map.h"
#include "picture/picture.h"
#include "run/move_map_canvas.h"
#include "run/picture_canvas.h"
#include "run_input.h"
#include "support/scratch_dir.h"
#include "turtle/drawing.h"
#include "turtle/drawing_text.h"
#include "turtle/record_drawing.h"
#include "turtle/run.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using namespace zelva;

constexpr std::uint32_t kWhite = 0xFFFFFFFF;  // the picture's pixel value for white

void check_drawing(const turtle::Drawing& drawing, std::int32_t moves)
{
    ZELVA_CHECK(drawing.line_count() + drawing.invisible_moves() == moves);
    ZELVA_CHECK(drawing.path_count() <= drawing.line_count());
    std::int32_t last_move = 0;
    for (const turtle::Path& path : drawing.paths()) {
        ZELVA_CHECK(path.first_move > last_move && path.last_move >= path.first_move);
        ZELVA_CHECK(!path.lines.empty() && static_cast<std::int64_t>(path.lines.size()) <= path.line_count);
        last_move = path.last_move;
    }
    const std::string text = turtle::describe(drawing);
    ZELVA_CHECK(!text.empty() && text.back() == '\n');
    ZELVA_CHECK(text.find('\0') == std::string::npos);
}

void check_map(const picture::MoveMap& map, const picture::Picture& picture, std::int32_t moves)
{
    const auto made = static_cast<std::uint32_t>(std::max(moves, 0));
    const auto pixels = picture.pixels();
    const auto named = map.moves();
    for (std::size_t i = 0; i < named.size(); ++i) {
        ZELVA_CHECK(named[i] <= made);
        ZELVA_CHECK(named[i] != picture::MoveMap::kNoMove || pixels[i] == kWhite);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One folder for the whole process, removed at its normal exit.
    static const test_support::ScratchFolder scratch("zelva-describe-fuzz");
    const fuzz::RunInput input = fuzz::run_input(data, size, scratch);

    static picture::Picture plain;
    plain.clear();
    run::PictureCanvas plain_canvas(plain);
    turtle::Run plain_run(input.request, plain_canvas);
    plain_run.run_to_end();

    static picture::Picture picture;
    picture.clear();
    static picture::MoveMap map;
    map.clear();
    run::PictureCanvas picture_canvas(picture);
    run::MoveMapCanvas canvas(map, picture_canvas, picture.pen(), picture.pen_position());
    turtle::Run run(input.request, canvas);
    turtle::Drawing drawing;
    turtle::record_drawing(run, drawing);

    ZELVA_CHECK(run.ended());
    ZELVA_CHECK(run.state() == plain_run.state());
    ZELVA_CHECK(std::ranges::equal(picture.pixels(), plain.pixels()));
    ZELVA_CHECK(picture.pen() == plain.pen() && picture.pen_position() == plain.pen_position());
    check_drawing(drawing, run.state().moves);
    check_map(map, picture, run.state().moves);
    return 0;
}

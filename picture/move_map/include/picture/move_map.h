#pragma once
// Which forward move last set each pixel of a picture: beside the picture,
// a grid of its 700 x 700 pixels holding for each the number of the last
// move whose line set it, 0 for none since the map was last emptied. Each
// line is drawn by the picture's own rasterizers with the move's number as
// its value, so the map holds exactly the pixels the picture's lines set.
//
// A map holds the moves of one run: it is emptied when a run starts and by
// Clear, as the picture is blanked.
//
// Drawing the map costs about what drawing the picture does, as it is the
// same rasterizing into a second grid (bench/core_bench.cpp,
// BM_RunDrawingWithMoveMap against BM_RunDrawing). A front end that must
// not slow its plain runs makes the map when first asked for instead: the
// run again from its start on a run::MoveMapCanvas over turtle::NoCanvas
// (BM_MoveMapAlone), and keeps it from there.

#include "base/defaults.h"
#include "picture/pen_line.h"

#include <cstdint>
#include <span>
#include <vector>

namespace zelva::picture {

class MoveMap {
public:
    static constexpr int kWidth = kPictureWidth;
    static constexpr int kHeight = kPictureHeight;
    static constexpr std::uint32_t kNoMove = 0;

    // No move anywhere.
    MoveMap();

    void clear();
    // Sets the pixels the line sets on the picture to `move`; a clear pen
    // sets none.
    void draw(const PenLine& line, std::uint32_t move);

    // The last move that set pixel (x, y), 0 <= x, y < 700; kNoMove for none.
    std::uint32_t move_at(int x, int y) const;
    // Row by row from the top, 700 a row.
    std::span<const std::uint32_t> moves() const { return moves_; }
    std::span<std::uint32_t> moves() { return moves_; }

private:
    std::vector<std::uint32_t> moves_;
};

}  // namespace zelva::picture

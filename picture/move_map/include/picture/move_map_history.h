#pragma once
// A move map (picture/move_map.h) as it stood after earlier moves of its
// run, for a timeline that keeps snapshots of the run every so many moves
// and shows any move again: from the map at the snapshot at or before that
// move, the run goes on to it, drawing into the map as into the picture.
//
// Rather than a copy of the map at each kept move, it keeps what changed
// since the move kept before: as the map's numbers only grow along a run,
// the pixels set since move m are those holding a move above m, and their
// numbers are the map's at the later move. Restoring a kept move starts
// from the empty map and lays the changes on it in order. A drawing that
// sets few pixels costs few bytes; none costs more than a copy of the map
// at each kept move (some 2 MB) plus a 12-byte word for each 64 pixels
// changed.
//
// The moves are kept in the order the run made them. Going back to an
// earlier move and on from there another way forgets the kept moves after
// it (forget_after); a Clear, which empties the map, forgets them all.
//
// A timeline of snapshots (the page's) keeps the map beside each snapshot
// of its run: keep() as it keeps a snapshot, forget() for each snapshot it
// lets go of when it thins them out, forget_after() where the run goes
// another way; to show a move, restore() at the snapshot it goes on from,
// and the run's canvas (run/move_map_canvas.h, told the moves made) draws
// the map on to the move as it draws the picture.

#include "picture/move_map.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zelva::picture {

class MoveMapHistory {
public:
    // Forgets every kept move.
    void clear() { kept_.clear(); }
    // Keeps `map` as it stands after move `moves`, which lies beyond every
    // move kept; the map holds only moves up to `moves`.
    void keep(const MoveMap& map, std::int32_t moves);
    // Sets `map` to the map as it stood after the last kept move at or
    // before `moves`, and returns that move; with none, empties it and
    // returns 0.
    std::int32_t restore(MoveMap& map, std::int32_t moves) const;
    // Forgets the kept move `moves`; the map after the one kept next stays
    // as it was.
    void forget(std::int32_t moves);
    // Forgets the kept moves after `moves`.
    void forget_after(std::int32_t moves);

    std::size_t kept_count() const { return kept_.size(); }
    // The memory the kept changes take.
    std::size_t bytes() const;

private:
    // The pixels changed since the move kept before, in the order of the
    // map: for each 64 pixels with a change, their word's index and a mask
    // of which changed, and the changed pixels' moves in order.
    struct Changes {
        std::int32_t moves = 0;
        std::vector<std::uint32_t> words;
        std::vector<std::uint64_t> masks;
        std::vector<std::uint32_t> values;
    };

    static Changes merged(const Changes& earlier, const Changes& later);

    std::vector<Changes> kept_;  // in the order of their moves
};

}  // namespace zelva::picture

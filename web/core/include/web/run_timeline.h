#pragma once
// Snapshots of a run and its picture kept every so many moves, so that the
// page can show the run as it stood after any move at once: from the
// nearest snapshot at or before that move, the run goes on to it, which
// takes at most one interval of moves. The interval is chosen from the most
// moves the run can make so that at most kMaxSnapshots pictures are kept
// (some 2 MB each); should the run outgrow it (the move limit raised
// meanwhile), the interval doubles and every other snapshot goes.

#include "picture/picture.h"
#include "turtle/run.h"
#include "web/line_log.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zelva::web {

class RunTimeline {
public:
    // At 16, a million-move run keeps 8, 131,072 moves apart, and the page
    // shows any of its moves within some 40 ms; each more snapshot is one
    // more picture to copy while the run draws.
    static constexpr std::size_t kMaxSnapshots = 16;
    // Going on for this many moves costs well under a millisecond: snapshots
    // closer together would only cost memory.
    static constexpr std::int32_t kMinInterval = 1024;

    // A run as it stood right after the command that made move `moves`.
    struct Snapshot {
        std::int32_t moves = 0;
        turtle::RunSnapshot run;
        turtle::CommandStep last;  // that command; nothing at move 0
        picture::Picture picture;
        LineLog::Snapshot lines;
    };

    // Forgets every snapshot, for a run that makes at most `most_moves` moves.
    void start(std::int32_t most_moves);
    // Whether a snapshot belongs at `moves`: a multiple of the interval
    // beyond the last snapshot kept.
    bool wants(std::int32_t moves) const;
    // The next move at which a snapshot belongs.
    std::int32_t next_wanted(std::int32_t moves) const;
    // Keeps the snapshot; first the one at move 0, then each that wants() took.
    void keep(Snapshot snapshot);
    // The last snapshot at or before `moves`; there is always the one at 0.
    const Snapshot& at_or_before(std::int32_t moves) const;
    // Forgets the snapshots past `moves`, where the run goes another way.
    void forget_after(std::int32_t moves);

    bool empty() const { return snapshots_.empty(); }

private:
    void thin_out();

    std::vector<Snapshot> snapshots_;  // in the order of their moves
    std::int32_t interval_ = kMinInterval;
};

}  // namespace zelva::web

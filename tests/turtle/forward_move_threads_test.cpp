// Forward moves made on several threads at once, as a run drawn on every
// core will make them: each thread's moves end where the same moves made on
// one thread end. Built for the thread sanitizer too (the tsan preset),
// which reports any state the moves share between threads unguarded, such
// as a cache of the headings' estimates made one for the whole program.

#include "turtle/forward_move.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <latch>
#include <random>
#include <thread>
#include <vector>

namespace zelva::turtle {
namespace {

struct Move {
    TurtlePoint from;
    std::int32_t heading = 0;
    std::int32_t n = 0;
};

// Thread `seed`'s own moves: headings of every size, many of which share
// their low bits with another thread's (and so any table slot kept by
// them), each coming back a few times, from points near and far.
std::vector<Move> moves_of(unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::int32_t> any;
    std::uniform_int_distribution<std::int32_t> small(-1000, 1000);
    std::uniform_int_distribution<std::int32_t> low_bits(0, 2047);
    std::vector<Move> moves;
    for (int i = 0; i < 4000; ++i) {
        const std::int32_t heading
            = i % 4 == 0 ? any(random) : low_bits(random) + static_cast<std::int32_t>(seed) * 4096;
        const TurtlePoint from{i % 3 == 0 ? any(random) : small(random), small(random)};
        moves.push_back({from, heading, i % 5 == 0 ? any(random) : small(random)});
    }
    return moves;
}

std::vector<TurtlePoint> ends_of(const std::vector<Move>& moves)
{
    std::vector<TurtlePoint> ends;
    for (int round = 0; round < 3; ++round)
        for (const Move& move : moves)
            ends.push_back(forward_move(move.from, move.heading, move.n));
    return ends;
}

TEST(ForwardMoveOnThreads, EndWhereTheSameMovesEndOnOneThread)
{
    constexpr unsigned kThreads = 4;
    std::vector<std::vector<Move>> moves;
    std::vector<std::vector<TurtlePoint>> expected;
    for (unsigned t = 0; t < kThreads; ++t) {
        moves.push_back(moves_of(t + 1));
        expected.push_back(ends_of(moves.back()));
    }

    std::vector<std::vector<TurtlePoint>> ends(kThreads);
    {
        // All start together, so that their moves overlap.
        std::latch start(kThreads);
        std::vector<std::jthread> threads;
        for (unsigned t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                start.arrive_and_wait();
                ends[t] = ends_of(moves[t]);
            });
        }
    }
    for (unsigned t = 0; t < kThreads; ++t) {
        ASSERT_EQ(ends[t].size(), expected[t].size());
        for (std::size_t i = 0; i < ends[t].size(); ++i) {
            const Move& move = moves[t][i % moves[t].size()];
            ASSERT_EQ(ends[t][i], expected[t][i])
                << "thread " << t << ": from (" << move.from.x << ", " << move.from.y << ") heading "
                << move.heading << " n " << move.n;
        }
    }
}

}  // namespace
}  // namespace zelva::turtle

// The move map as a timeline keeps it: every kept move restored is the map
// drawn afresh from the first move up to it, also after kept moves are
// forgotten and after the run goes on another way from an earlier move.

#include "picture/move_map.h"
#include "picture/move_map_history.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace zelva::picture {
namespace {

// Lines of every width, some with a clear pen, many crossing the picture's
// edges, from a fixed seed.
std::vector<PenLine> lines_from(std::uint32_t seed, std::size_t count)
{
    std::uint32_t state = seed;
    const auto next = [&state](std::uint32_t below) {
        state = state * 1664525u + 1013904223u;
        return static_cast<std::int32_t>((state >> 8) % below);
    };
    constexpr std::int32_t kWidths[] = {0, 1, 2, 3, 5, 8, 13};
    std::vector<PenLine> lines;
    Point at{350, 350};
    for (std::size_t i = 0; i < count; ++i) {
        const Point to{next(900) - 100, next(900) - 100};
        const PenStyle style = next(8) == 0 ? PenStyle::clear : PenStyle::solid;
        lines.push_back({at, to, {style, kWidths[next(7)], kBlack}});
        at = to;
    }
    return lines;
}

// The map after moves 1..last, move m drawing lines[m - 1].
MoveMap drawn_afresh(const std::vector<PenLine>& lines, std::int32_t last)
{
    MoveMap map;
    for (std::int32_t move = 1; move <= last; ++move)
        map.draw(lines[static_cast<std::size_t>(move - 1)], static_cast<std::uint32_t>(move));
    return map;
}

void expect_same(const MoveMap& map, const MoveMap& expected, std::int32_t moves)
{
    EXPECT_TRUE(std::ranges::equal(map.moves(), expected.moves())) << "the map at move " << moves;
}

// Keeps the map at 0 and at every `interval` moves up to `last`.
MoveMapHistory kept_every(const std::vector<PenLine>& lines, std::int32_t interval, std::int32_t last)
{
    MoveMapHistory history;
    MoveMap map;
    history.keep(map, 0);
    for (std::int32_t move = 1; move <= last; ++move) {
        map.draw(lines[static_cast<std::size_t>(move - 1)], static_cast<std::uint32_t>(move));
        if (move % interval == 0) history.keep(map, move);
    }
    return history;
}

TEST(MoveMapHistory, RestoresTheLastKeptMoveAtOrBefore)
{
    const std::vector<PenLine> lines = lines_from(7, 200);
    const MoveMapHistory history = kept_every(lines, 25, 200);
    EXPECT_EQ(history.kept_count(), 9u);
    MoveMap map;
    map.draw(lines[0], 999);  // whatever the map held goes
    for (const std::int32_t moves : {0, 1, 24, 25, 26, 130, 175, 200, 250}) {
        const std::int32_t kept = moves / 25 * 25;
        EXPECT_EQ(history.restore(map, moves), std::min(kept, 200));
        expect_same(map, drawn_afresh(lines, std::min(kept, 200)), moves);
    }
}

TEST(MoveMapHistory, ForgottenMovesLeaveTheOthersWhole)
{
    const std::vector<PenLine> lines = lines_from(11, 120);
    MoveMapHistory history = kept_every(lines, 10, 120);
    // As a timeline thins out: every other kept move goes, the last included.
    for (const std::int32_t moves : {10, 30, 50, 70, 90, 110, 120})
        history.forget(moves);
    history.forget(0);
    EXPECT_EQ(history.kept_count(), 5u);
    MoveMap map;
    for (const std::int32_t moves : {20, 40, 60, 80, 100}) {
        EXPECT_EQ(history.restore(map, moves + 5), moves);
        expect_same(map, drawn_afresh(lines, moves), moves);
    }
    EXPECT_EQ(history.restore(map, 15), 0);
    expect_same(map, MoveMap(), 15);
}

// The page shows move 45, drawn on from the map kept at 40, and the run
// goes on from there with other lines.
TEST(MoveMapHistory, GoesOnAnotherWayFromAnEarlierMove)
{
    const std::vector<PenLine> first_way = lines_from(3, 100);
    MoveMapHistory history = kept_every(first_way, 10, 100);
    MoveMap map;
    ASSERT_EQ(history.restore(map, 45), 40);
    for (std::int32_t move = 41; move <= 45; ++move)
        map.draw(first_way[static_cast<std::size_t>(move - 1)], static_cast<std::uint32_t>(move));
    history.forget_after(45);

    std::vector<PenLine> other_way(first_way.begin(), first_way.begin() + 45);
    const std::vector<PenLine> more = lines_from(5, 35);
    other_way.insert(other_way.end(), more.begin(), more.end());
    for (std::int32_t move = 46; move <= 80; ++move) {
        map.draw(other_way[static_cast<std::size_t>(move - 1)], static_cast<std::uint32_t>(move));
        if (move % 10 == 0) history.keep(map, move);
    }
    for (const std::int32_t moves : {30, 40, 50, 60, 70, 80}) {
        EXPECT_EQ(history.restore(map, moves), moves);
        expect_same(map, drawn_afresh(other_way, moves), moves);
    }
}

TEST(MoveMapHistory, RefusesAMoveKeptOutOfOrder)
{
    MoveMapHistory history;
    const MoveMap map;
    history.keep(map, 10);
    EXPECT_THROW(history.keep(map, 10), std::logic_error);
    EXPECT_THROW(history.keep(map, 5), std::logic_error);
}

}  // namespace
}  // namespace zelva::picture

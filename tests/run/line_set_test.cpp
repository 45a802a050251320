// Which drawings have the same lines: undirected lines of one pen, merged
// where collinear pieces touch or overlap, exactly; dots of wide pens
// covered by their pen's lines; a thin pen's zero-length moves no line.

#include "run/line_set.h"
#include "support/named_case.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

namespace zelva::run {
namespace {

using test_support::PrintTo;

// With both ends of the range in one line, a difference of coordinates reaches 2^32 - 1, too much
// for 32 bits, and a product of two such differences is too much for a signed 64-bit number. The
// Far cases fail if the comparison loses any of these bits.
constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
// Red is the lowest byte of a Color.
constexpr Color kRed = 0x0000FF;

DrawnLine line(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, std::int32_t width = 1,
               Color color = kBlack)
{
    // The last field is the move that drew the line. It is 0 for every line here, so no case tells
    // whether it counts in a comparison.
    return {{x0, y0}, {x1, y1}, width, color, 0};
}

// Either list may be empty: the cases of zero-length moves compare with a drawing that has no
// lines at all.
struct SameLinesCase {
    const char* name;
    std::vector<DrawnLine> a;
    std::vector<DrawnLine> b;
    bool same;
};

class SameLines : public ::testing::TestWithParam<SameLinesCase> {};

TEST_P(SameLines, AsTheRulesSay)
{
    const LineSet a(GetParam().a);
    const LineSet b(GetParam().b);
    // Compared both ways round, so that a comparison which only looks for the left set's lines in
    // the right one is caught.
    EXPECT_EQ(a == b, GetParam().same);
    EXPECT_EQ(b == a, GetParam().same);
}

// Two lines of slope 1/200000 whose crossings with x = 0 lie within 2^-16
// of each other: they share a hash, and only the exact order tells them apart.
const DrawnLine kShallow = line(0, 0, 200000, 1);
// The same direction moved 3 to the left, so it crosses x = 0 higher by 3/200000 = 0.0000150, just
// under 2^-16 = 0.0000153. A shift of 4 would give 0.0000200 and lose the closeness the hash cases
// rely on.
const DrawnLine kShallowBeside = line(-3, 0, 199997, 1);

// Near misses stand beside the matches. The nearly straight pieces run along (50, 25) and (50,
// 26), whose cross product is 50 * 26 - 25 * 50 = 50, not 0, so they must stay two lines. A gap of
// one unit, from 49 to 50, must stay open. The dots that add nothing are listed before the line
// that covers them, so covering cannot depend on the line coming first.
INSTANTIATE_TEST_SUITE_P(
    Table, SameLines,
    ::testing::Values(
        SameLinesCase{"ReversedLineIsTheSameLine", {line(0, 0, 10, 0)}, {line(10, 0, 0, 0)}, true},
        SameLinesCase{"HalvesAlongAnAxisMakeTheWhole",
                      {line(0, 0, 0, 100)},
                      {line(0, 0, 0, 50), line(0, 50, 0, 100)},
                      true},
        SameLinesCase{"OverlappingPiecesMakeTheWhole",
                      {line(0, 0, 0, 100)},
                      {line(0, 60, 0, 0), line(0, 40, 0, 100)},
                      true},
        SameLinesCase{"APieceDrawnAgainAddsNothing",
                      {line(0, 0, 0, 100)},
                      {line(0, 0, 0, 100), line(0, 30, 0, 20), line(0, 100, 0, 0)},
                      true},
        SameLinesCase{
            "AGapIsNotTheWhole", {line(0, 0, 0, 100)}, {line(0, 0, 0, 49), line(0, 50, 0, 100)}, false},
        SameLinesCase{"ShorterIsNotTheSame", {line(0, 0, 0, 100)}, {line(0, 0, 0, 99)}, false},
        SameLinesCase{"SlantedPiecesExactlyInLineMerge",
                      {line(0, 0, 6, 3)},
                      {line(4, 2, 6, 3), line(0, 0, 2, 1), line(4, 2, 2, 1)},
                      true},
        SameLinesCase{"SlantedPiecesNearlyInLineDoNot",
                      {line(0, 0, 100, 51)},
                      {line(0, 0, 50, 25), line(50, 25, 100, 51)},
                      false},
        SameLinesCase{"ParallelLinesAreApart", {line(0, 0, 3, 1)}, {line(0, 1, 3, 2)}, false},
        SameLinesCase{"LinesOfOneHashToldApart", {kShallow}, {kShallowBeside}, false},
        SameLinesCase{"LinesOfOneHashInAnyOrder",
                      {kShallow, kShallowBeside},
                      {kShallowBeside, line(200000, 1, 0, 0)},
                      true},
        SameLinesCase{"WidthsZeroAndOneAreOnePen", {line(0, 0, 5, 5, 0)}, {line(0, 0, 5, 5, 1)}, true},
        SameLinesCase{"AnotherWidthIsAnotherLine", {line(0, 0, 5, 5, 2)}, {line(0, 0, 5, 5, 3)}, false},
        SameLinesCase{"AnotherColourIsAnotherLine", {line(0, 0, 5, 5)}, {line(0, 0, 5, 5, 1, kRed)}, false},
        SameLinesCase{"PiecesOfTwoPensDoNotMerge",
                      {line(0, 0, 0, 100)},
                      {line(0, 0, 0, 50), line(0, 50, 0, 100, 1, kRed)},
                      false},
        SameLinesCase{"ThinZeroLengthMoveIsNoLine", {}, {line(5, 5, 5, 5), line(7, 7, 7, 7, 0)}, true},
        SameLinesCase{"WideZeroLengthMoveIsADot", {}, {line(5, 5, 5, 5, 3)}, false},
        SameLinesCase{"DotOnALineOfItsPenAddsNothing",
                      {line(0, 0, 0, 100, 3)},
                      {line(0, 50, 0, 50, 3), line(0, 0, 0, 100, 3)},
                      true},
        SameLinesCase{"DotAtALinesEndAddsNothing",
                      {line(0, 0, 6, 3, 4)},
                      {line(6, 3, 6, 3, 4), line(0, 0, 6, 3, 4)},
                      true},
        SameLinesCase{"DotOffTheLineStays",
                      {line(0, 0, 0, 100, 3)},
                      {line(0, 0, 0, 100, 3), line(1, 50, 1, 50, 3)},
                      false},
        SameLinesCase{"DotPastTheLinesEndStays",
                      {line(0, 0, 0, 100, 3)},
                      {line(0, 0, 0, 100, 3), line(0, 101, 0, 101, 3)},
                      false},
        SameLinesCase{"DotUnderAnotherPensLineStays",
                      {line(0, 0, 0, 100, 3)},
                      {line(0, 0, 0, 100, 3), line(0, 50, 0, 50, 5)},
                      false},
        SameLinesCase{
            "ADotDrawnTwiceIsOne", {line(2, 2, 2, 2, 3)}, {line(2, 2, 2, 2, 3), line(2, 2, 2, 2, 3)}, true},
        SameLinesCase{"FarEndsReversed",
                      {line(kLeast, kLeast, kMost, kMost - 1)},
                      {line(kMost, kMost - 1, kLeast, kLeast)},
                      true},
        SameLinesCase{"FarHalvesMakeTheWhole",
                      {line(kLeast, kLeast, kMost - 1, kMost - 1)},
                      {line(-1, -1, kLeast, kLeast), line(-1, -1, kMost - 1, kMost - 1)},
                      true},
        SameLinesCase{"FarNeighboursAreApart",
                      {line(kLeast, kLeast, kMost, kMost - 1)},
                      {line(kLeast, kLeast + 1, kMost, kMost)},
                      false}));

// Pieces that each lie on one of a few lines, as (line, lattice step from,
// to): the lines through (x, y) along (dx, dy), reduced steps.
struct Lattice {
    // Lattice step 0; step n lies n times `step` further on.
    Point at;
    Point step;
    std::int32_t width;
    Color color;
};

// A `from` greater than `to` gives the same piece turned round. With at (10, 20) and step (2, -1),
// steps 0 to 30 run from (10, 20) to (70, -10).
DrawnLine piece_of(const Lattice& l, int from, int to)
{
    return line(l.at.x + from * l.step.x, l.at.y + from * l.step.y, l.at.x + to * l.step.x,
                l.at.y + to * l.step.y, l.width, l.color);
}

// However the pieces of the same lines are ordered, turned round, cut at
// their lattice points or drawn again, the set is the same; a piece that
// reaches one step past a line's end makes another set.
TEST(SameLinesOfManyPieces, HoldWhateverTheOrderDirectionAndCuts)
{
    // A fixed seed repeats the same drawing with the same library. Each draw moves the generator
    // on, so one added or removed changes everything drawn after it.
    std::mt19937 random(35);
    std::vector<Lattice> lattices;
    for (int i = 0; i < 40; ++i) {
        std::uniform_int_distribution<int> coordinate(-400, 400);
        std::uniform_int_distribution<int> step(-5, 5);
        // Braces evaluate their values from left to right, so x is drawn before y. Function
        // arguments would leave that order open.
        Point s{step(random), step(random)};
        // A step of (0, 0) has no direction, and its gcd of 0 would be divided by below.
        if (s.x == 0 && s.y == 0) s.x = 1;
        // The gcd is never negative, so dividing by it keeps the direction: (4, -2) becomes (2,
        // -1).
        const int g = std::gcd(s.x, s.y);
        s = {s.x / g, s.y / g};
        // Widths 1 to 3 and two colours make six pens, so several lines share each pen and must
        // still be kept apart by their place.
        lattices.push_back({{coordinate(random), coordinate(random)}, s, 1 + i % 3, i % 2 ? kRed : kBlack});
    }
    std::vector<DrawnLine> whole;
    std::vector<DrawnLine> cut;
    std::uniform_int_distribution<int> cuts(0, 3);
    for (const Lattice& l : lattices) {
        whole.push_back(piece_of(l, 0, 30));
        // [0, 30] as pieces that touch or overlap, each drawn either way.
        int from = 0;
        while (from < 30) {
            // Pieces are 1, 5, 9 or 13 steps long, cut off at 30 so that none passes the end of
            // the whole line.
            const int to = std::min(30, from + 1 + cuts(random) * 4);
            cut.push_back(random() % 2 ? piece_of(l, from, to) : piece_of(l, to, from));
            // About one piece in three is drawn again from up to two steps earlier, but not from
            // before step 0, which would lengthen the line.
            if (random() % 3 == 0) cut.push_back(piece_of(l, std::max(0, from - 2), to));
            // The next piece starts where this one ends or one step before: after 0 to 5 it starts
            // at 5 or 4, so no gap opens. A piece of one step may leave `from` where it was, and
            // the next round draws from there again. `to` is at least 1, so the unsigned
            // subtraction cannot wrap.
            from = to - (random() % 2);
        }
    }
    // Mixes the pieces of all the lines, so merging cannot count on neighbours arriving together
    // or in order.
    std::ranges::shuffle(cut, random);
    EXPECT_TRUE(LineSet(whole) == LineSet(cut));

    // The first, a middle and the last line, numbers 0, 20 and 39.
    for (const std::size_t longer : {std::size_t{0}, lattices.size() / 2, lattices.size() - 1}) {
        std::vector<DrawnLine> past = cut;
        // The extra piece touches the line's end at step 30 and has its pen, so the two merge into
        // 0 to 31. The sets differ only as long as no other line of that pen already covers this
        // step.
        past.push_back(piece_of(lattices[longer], 30, 31));
        EXPECT_FALSE(LineSet(whole) == LineSet(past)) << "line " << longer;
    }
}

}  // namespace
}  // namespace zelva::run

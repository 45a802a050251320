// Two runs compared: the verdict for figures drawn alike and otherwise,
// the tolerance, the lines and pixels that differ, and the picture of
// the differences with its legend.

#include "run/comparison.h"
#include "run/difference_picture.h"
#include "run/run_drawing.h"
#include "support/named_case.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zelva::run {
namespace {

using test_support::PrintTo;

constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kBlackPixel = 0xFF000000;
constexpr std::uint32_t kRedPixel = 0xFFFF0000;

class Compare : public ::testing::Test {
protected:
    // The drawing of a command file's text, with the default move limit.
    RunDrawing& draw(const std::string& commands)
    {
        const auto path = scratch_.path("commands-" + std::to_string(drawings_.size()) + ".txt");
        test_support::write_file(path, commands);
        turtle::RunRequest request;
        request.command_file = path.string();
        request.work_file = std::nullopt;
        request.move_limit = [] { return 1000000; };
        return *drawings_.emplace_back(std::make_unique<RunDrawing>(request));
    }

    Comparison compare_texts(const std::string& target, const std::string& attempt,
                             std::uint64_t tolerance = 0)
    {
        return compare({draw(target).view()}, {draw(attempt).view()}, {.tolerance = tolerance});
    }

private:
    test_support::ScratchFolder scratch_;
    std::vector<std::unique_ptr<RunDrawing>> drawings_;
};

TEST(CountInk, TellsMissingExtraAndWrongColour)
{
    const std::vector<std::uint32_t> target
        = {kWhite, kBlackPixel, kBlackPixel, kWhite, kRedPixel, kBlackPixel};
    const std::vector<std::uint32_t> attempt = {kWhite, kBlackPixel, kWhite, kRedPixel, kBlackPixel, kWhite};
    EXPECT_EQ(count_ink(target, attempt), (InkCounts{.missing = 2, .extra = 1, .wrong_colour = 1}));
}

struct VerdictCase {
    const char* name;
    std::string target;
    std::string attempt;
    std::uint64_t tolerance;
    Verdict verdict;
    std::uint64_t pixels;  // that differ
};

class Verdicts : public Compare, public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(Verdicts, AreThese)
{
    const Comparison comparison = compare_texts(GetParam().target, GetParam().attempt, GetParam().tolerance);
    EXPECT_EQ(verdict_name(comparison.verdict), verdict_name(GetParam().verdict));
    EXPECT_EQ(comparison.ink.total(), GetParam().pixels);
    const bool departs = comparison.verdict == Verdict::differs || comparison.verdict == Verdict::close;
    EXPECT_EQ(comparison.departure.has_value(), departs);
    EXPECT_EQ(comparison.missing_line_count == 0 && comparison.extra_line_count == 0, !departs);
    EXPECT_EQ(comparison.missing_lines.size(), comparison.missing_line_count);
    EXPECT_EQ(comparison.extra_lines.size(), comparison.extra_line_count);
}

const std::string kSquare = "p(1) f(100) r(90) f(100) r(90) f(100) r(90) f(100)";
// Up, right and down: an open figure, whose last pixel a thin pen leaves out.
const std::string kHook = "p(1) f(100) r(90) f(100) r(90) f(100)";

INSTANTIATE_TEST_SUITE_P(
    Table, Verdicts,
    ::testing::Values(
        VerdictCase{"Identical", kSquare, kSquare, 0, Verdict::same_picture, 0},
        // Each side leaves out its end pixel, which the next side sets.
        VerdictCase{"ClosedSquareTheOtherWayRound", kSquare,
                    "p(1) r(90) f(100) l(90) f(100) l(90) f(100) l(90) f(100)", 0, Verdict::same_picture, 0},
        // The open end's pixel moves to the other end.
        VerdictCase{"OpenFigureFromItsOtherEnd", kHook,
                    "p(0) r(90) f(100) p(1) l(90) f(100) l(90) f(100) l(90) f(100)", 0, Verdict::same_lines,
                    2},
        // The second half from the far end: its pixel at the middle is left out.
        VerdictCase{"TwoHalvesTheSecondBackwards", "p(1) f(100)", "p(1) f(50) p(0) f(50) p(1) r(180) f(50)",
                    0, Verdict::same_lines, 2},
        VerdictCase{"OnePixelLonger", "p(1) f(100)", "p(1) f(101)", 0, Verdict::differs, 1},
        VerdictCase{"OnePixelLongerWithinTheTolerance", "p(1) f(100)", "p(1) f(101)", 1, Verdict::close, 1},
        VerdictCase{"ToleranceDoesNotMakeTheSameLines", kHook,
                    "p(0) r(90) f(100) p(1) l(90) f(100) l(90) f(100) l(90) f(100)", 5, Verdict::same_lines,
                    2},
        VerdictCase{"OtherColourBeyondTheTolerance", "p(1) f(100)", "p(1) c(255,0,0) f(100)", 99,
                    Verdict::differs, 100}));

TEST_F(Compare, NamesTheLinesMissingAndExtraInTurtlePoints)
{
    const Comparison comparison = compare_texts(
        kSquare, "p(1) f(100) r(90) f(100) r(90) f(100) r(90) f(40) p(0) f(30) p(1) f(30) l(90) f(7)");
    ASSERT_EQ(comparison.verdict, Verdict::differs);
    // The last side's middle, undrawn, and the line past its end.
    EXPECT_EQ(comparison.missing_lines, (std::vector<TurtleLine>{{{30, 0}, {60, 0}, 1, kBlack}}));
    EXPECT_EQ(comparison.extra_lines, (std::vector<TurtleLine>{{{0, 0}, {0, 7}, 1, kBlack}}));
}

TEST_F(Compare, SamePictureComparesNoLines)
{
    // The line outside the picture sets no pixel.
    const Comparison comparison = compare_texts("p(1) f(100)", "p(1) f(100) p(0) f(1000) p(1) f(10)");
    EXPECT_EQ(comparison.verdict, Verdict::same_picture);
    EXPECT_TRUE(comparison.extra_lines.empty());
}

TEST(DifferencePixels, ColourEachPixelByHowItDiffers)
{
    std::vector<std::uint32_t> target(4, kWhite);
    std::vector<std::uint32_t> attempt(4, kWhite);
    target[0] = attempt[0] = kRedPixel;  // alike: the target, faint
    target[1] = kBlackPixel;  // missing
    attempt[2] = kBlackPixel;  // extra
    target[3] = kBlackPixel;
    attempt[3] = kRedPixel;  // wrong colour
    EXPECT_EQ(difference_pixels(target, attempt),
              (std::vector<std::uint32_t>{kFaintTarget, kMissingInk, kExtraInk, kWrongColour}));
    EXPECT_EQ(difference_pixels(std::vector(2, kWhite), std::vector(2, kWhite)), std::vector(2, kWhite));
}

TEST(DifferencePixels, LegendGoesBelowThePicture)
{
    std::vector<std::uint32_t> picture(std::size_t{kPictureWidth} * kPictureHeight, kWhite);
    picture[123] = kMissingInk;
    const std::vector<std::uint32_t> shown = with_legend(picture);
    ASSERT_EQ(shown.size(), std::size_t{kPictureWidth} * kWithLegendHeight);
    EXPECT_TRUE(std::equal(picture.begin(), picture.end(), shown.begin()));
    const std::span<const std::uint32_t> strip = std::span(shown).subspan(picture.size());
    // A rule along its top, then each colour's square, and black letters.
    const std::uint32_t rule = strip[0];
    EXPECT_NE(rule, kWhite);
    EXPECT_TRUE(std::all_of(strip.begin(), strip.begin() + kPictureWidth, [&](auto p) { return p == rule; }));
    for (const std::uint32_t colour : {kFaintTarget, kMissingInk, kExtraInk, kWrongColour, kBlackPixel})
        EXPECT_GT(std::count(strip.begin(), strip.end(), colour), 100) << std::hex << colour;
}

}  // namespace
}  // namespace zelva::run

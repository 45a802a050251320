// The renderer's PNG output: which names and --format values give a PNG,
// what the PNG holds, and that a failed save keeps the file it would
// replace.

#include "support/bmp_pixels.h"
#include "support/decoded_png.h"
#include "support/file_size_limit.h"
#include "support/named_case.h"
#include "support/render_process.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace zelva::render {
namespace {

namespace fs = std::filesystem;
using test_support::PrintTo;
using test_support::read_file;
using test_support::RenderOutcome;
using test_support::run_render;
using test_support::write_file;

const std::string kPngSignature("\x89PNG\r\n\x1A\n", 8);
const std::string kBmpSignature = "BM";

// Several colours, widths from thin to wide, crossings and strokes running
// off the picture's edges, so that a swapped channel, a flipped or shifted
// row or a lost pixel shows somewhere.
constexpr const char* kColourfulDrawing
    = "p(1)c(255,0,0)f(300)r(135)c(0,160,80)p(9)f(420)l(100)c(30,60,250)p(25)f(260)"
      "r(170)c(250,200,0)p(4)f(500)l(60)c(128,0,128)p(40)f(180)l(150)c(0,0,0)p(2)f(500)";

class PngOutput : public ::testing::Test {
protected:
    PngOutput() { write_file("c.txt", kColourfulDrawing); }

    test_support::ScratchDir scratch_;
};

TEST_F(PngOutput, HoldsEveryPixelOfTheBmp)
{
    ASSERT_EQ(run_render({"--output", "p.bmp", "c.txt"}).exit_code, 0);
    ASSERT_EQ(run_render({"--output", "p.png", "c.txt"}).exit_code, 0);
    const std::string bmp = read_file("p.bmp");
    ASSERT_EQ(bmp.size(), 1960054u);
    const test_support::DecodedPng png = test_support::decode_png("p.png");
    ASSERT_EQ(png.error, "");
    ASSERT_EQ(png.width, 700);
    ASSERT_EQ(png.height, 700);

    int mismatches = 0;
    std::set<std::uint32_t> colours;
    for (int y = 0; y < 700; ++y) {
        for (int x = 0; x < 700; ++x) {
            const std::uint32_t expected = test_support::bmp_rgb_at(bmp, x, y);
            colours.insert(expected);
            if (png.rgb_at(x, y) != expected && mismatches++ == 0) {
                ADD_FAILURE() << "first mismatch at (" << x << ", " << y << "): " << std::hex
                              << png.rgb_at(x, y) << " instead of " << expected;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
    // White and the six pen colours: the drawing really is in the picture.
    EXPECT_EQ(colours.size(), 7u);
}

TEST_F(PngOutput, HeaderSaysEightBitRgbWithoutAlphaNotInterlaced)
{
    ASSERT_EQ(run_render({"--output", "p.png", "c.txt"}).exit_code, 0);
    const std::string png = read_file("p.png");
    // The signature, then IHDR: data length 13, the type, width 700 and
    // height 700 big-endian, bit depth 8, colour type 2, compression 0,
    // filter 0, interlace 0.
    const std::string header = kPngSignature
        + std::string("\0\0\0\x0D"
                      "IHDR"
                      "\0\0\x02\xBC"
                      "\0\0\x02\xBC"
                      "\x08\x02\0\0\0",
                      21);
    EXPECT_EQ(png.substr(0, header.size()), header);
    EXPECT_TRUE(png.ends_with(std::string("\0\0\0\0IEND\xAE\x42\x60\x82", 12)));
}

struct FormatChoice {
    const char* name;
    std::vector<std::string> arguments;  // before the command file
    const char* output;
    const std::string& signature;
};

class PngOutputFormat : public PngOutput, public ::testing::WithParamInterface<FormatChoice> {};

// Each output name already holds a longer file, which must be replaced
// whole by the same bytes a plain .bmp or .png render gives.
TEST_P(PngOutputFormat, ChoosesTheFormatAndReplacesTheFile)
{
    const FormatChoice& choice = GetParam();
    ASSERT_EQ(run_render({"--output", "reference.bmp", "c.txt"}).exit_code, 0);
    ASSERT_EQ(run_render({"--output", "reference.png", "c.txt"}).exit_code, 0);
    const bool png = &choice.signature == &kPngSignature;
    const std::string expected = read_file(png ? "reference.png" : "reference.bmp");
    write_file(choice.output, std::string(2'000'000, 'x'));

    std::vector<std::string> arguments = choice.arguments;
    arguments.insert(arguments.end(), {"--output", choice.output, "c.txt"});
    const RenderOutcome outcome = run_render(arguments);

    EXPECT_EQ(outcome.exit_code, 0) << outcome.err;
    const std::string written = read_file(choice.output);
    EXPECT_TRUE(written.starts_with(choice.signature));
    EXPECT_TRUE(written == expected) << "the file differs from the " << (png ? "PNG" : "BMP") << " reference";
}

INSTANTIATE_TEST_SUITE_P(
    Table, PngOutputFormat,
    ::testing::Values(FormatChoice{"LowerCasePng", {}, "x.png", kPngSignature},
                      FormatChoice{"UpperCasePng", {}, "x.PNG", kPngSignature},
                      FormatChoice{"MixedCasePng", {}, "x.Png", kPngSignature},
                      FormatChoice{"PngAfterAnotherExtension", {}, "x.bmp.png", kPngSignature},
                      FormatChoice{"Bmp", {}, "x.bmp", kBmpSignature},
                      FormatChoice{"NoExtension", {}, "x", kBmpSignature},
                      FormatChoice{"OtherExtension", {}, "x.jpg", kBmpSignature},
                      FormatChoice{"PngNotLast", {}, "x.png.bmp", kBmpSignature},
                      FormatChoice{"PngWithoutDot", {}, "xpng", kBmpSignature},
                      FormatChoice{"ForcedBmpOverPngName", {"--format", "bmp"}, "x.png", kBmpSignature},
                      FormatChoice{"ForcedPngOverBmpName", {"--format", "png"}, "x.bmp", kPngSignature},
                      FormatChoice{"ForcedPngWithoutExtension", {"--format", "png"}, "x", kPngSignature},
                      FormatChoice{"ForcedInUpperCase", {"--format=PNG"}, "x", kPngSignature}),
    [](const auto& info) { return info.param.name; });

TEST_F(PngOutput, IntoAMissingFolderFailsToCreate)
{
    const RenderOutcome outcome = run_render({"--output", "none/p.png", "c.txt"});
    EXPECT_EQ(outcome.exit_code, 1);
    EXPECT_EQ(outcome.err, "zelva-render: Cannot create file none/p.png: No such file or directory\n");
    EXPECT_FALSE(fs::exists("none"));
}

TEST_F(PngOutput, FailedWriteKeepsTheOldFile)
{
    write_file("p.png", "the picture saved before");
    RenderOutcome outcome;
    {
        // Far below the PNG's size, well above the work file's.
        const test_support::FileSizeLimit limit(1000);
        outcome = run_render({"--output", "p.png", "c.txt"});
    }
    EXPECT_EQ(outcome.exit_code, 1);
    EXPECT_EQ(outcome.err, "zelva-render: Cannot write file p.png: File too large\n");
    EXPECT_EQ(read_file("p.png"), "the picture saved before");
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator("."))
        names.insert(entry.path().filename());
    EXPECT_EQ(names, (std::set<std::string>{"c.txt", "p.png"})) << "a temporary file was left";
}

}  // namespace
}  // namespace zelva::render

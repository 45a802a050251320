// zelva-render's SVG output against its BMP of the same run, through a real
// SVG renderer (rsvg-convert), and checked for being well-formed (xmllint).
//
// Tolerance: an SVG renderer antialiases, so a stroke's edge pixels come out
// partly covered and a thin line spreads over two pixels where the raster
// picks one. So the comparison is of shapes, not pixels: every non-white
// raster pixel must have a non-white rendered pixel within one pixel (itself
// or one of its 8 neighbours), and every clearly non-white rendered pixel a
// non-white raster pixel within one pixel. Diagonal neighbours count because
// the thin raster line leaves out its end pixel, while the stroke, ending at
// that pixel's centre, half covers it: on a diagonal line the nearest raster
// pixel is then the diagonal one. "Clearly" means some channel at least 32
// below white (over about an eighth of the pixel covered by a dark pen):
// fainter pixels are the antialiasing's fringe of a pen edge that passes
// near, not through, the pixel.

#include "support/bmp_pixels.h"
#include "support/decoded_png.h"
#include "support/named_case.h"
#include "support/render_process.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace zelva::render {
namespace {

using test_support::PrintTo;
using test_support::read_file;
using test_support::write_file;

constexpr int kSize = 700;
constexpr int kClearlyNotWhite = 255 - 32;

bool have_tool(const char* name)
{
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Which pixels are not white, row by row from the top.
using Mask = std::vector<bool>;

Mask mask_of_bmp(const std::string& bmp)
{
    Mask mask(kSize * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            mask[y * kSize + x] = test_support::bmp_rgb_at(bmp, x, y) != 0xFFFFFF;
    return mask;
}

// Empty when the PNG cannot be read or is not 700 x 700.
Mask mask_of_png(const std::string& file)
{
    const test_support::DecodedPng png = test_support::decode_png(file);
    if (!png.error.empty() || png.width != kSize || png.height != kSize) return {};
    Mask mask(kSize * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const std::uint32_t rgb = png.rgb_at(x, y);
            mask[y * kSize + x] = (rgb >> 16 & 0xFF) < kClearlyNotWhite
                || (rgb >> 8 & 0xFF) < kClearlyNotWhite || (rgb & 0xFF) < kClearlyNotWhite;
        }
    return mask;
}

bool near(const Mask& mask, int x, int y)
{
    for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, kSize - 1); ++ny)
        for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, kSize - 1); ++nx)
            if (mask[ny * kSize + nx]) return true;
    return false;
}

// The pixels of `from` with nothing of `to` within one pixel, as "x,y" text
// (at most a few, for the failure message), and their count.
std::string strays(const Mask& from, const Mask& to, int& count)
{
    std::string listed;
    count = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (from[y * kSize + x] && !near(to, x, y) && ++count <= 5) {
                listed += " " + std::to_string(x) + "," + std::to_string(y);
            }
    return listed;
}

class SvgOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!have_tool("rsvg-convert") || !have_tool("xmllint")) {
            GTEST_SKIP()
                << "rsvg-convert (Debian package librsvg2-bin) or xmllint (libxml2-utils) is missing";
        }
    }

    // Renders the command file both ways and compares the two pictures.
    void expect_close_to_raster(const std::string& command_file)
    {
        ASSERT_EQ(test_support::run_render({"--output", "p.bmp", command_file}).exit_code, 0);
        ASSERT_EQ(test_support::run_render({"--output", "p.svg", command_file}).exit_code, 0);
        EXPECT_EQ(std::system("xmllint --noout p.svg"), 0) << command_file;
        ASSERT_EQ(std::system("rsvg-convert -o p.png p.svg"), 0) << command_file;
        const Mask raster = mask_of_bmp(read_file("p.bmp"));
        const Mask rendered = mask_of_png("p.png");
        ASSERT_FALSE(rendered.empty()) << "p.png is no 700 x 700 PNG";
        int missing = 0;
        int extra = 0;
        const std::string missing_at = strays(raster, rendered, missing);
        const std::string extra_at = strays(rendered, raster, extra);
        EXPECT_EQ(missing, 0) << command_file << ": raster pixels with no SVG pixel near:" << missing_at;
        EXPECT_EQ(extra, 0) << command_file << ": SVG pixels with no raster pixel near:" << extra_at;
    }

    test_support::ScratchDir scratch_;
};

TEST_F(SvgOutput, EveryExampleRendersAsItsBmp)
{
    for (const auto& entry : std::filesystem::directory_iterator(ZELVA_EXAMPLES)) {
        if (entry.path().extension() == ".txt") expect_close_to_raster(entry.path().string());
    }
}

struct Drawing {
    const char* name;
    const char* commands;
};

class SvgDrawing : public SvgOutput, public ::testing::WithParamInterface<Drawing> {};

TEST_P(SvgDrawing, RendersAsItsBmp)
{
    write_file("c.txt", GetParam().commands);
    expect_close_to_raster("c.txt");
}

// Pens and places where the SVG's geometry could drift from the raster's:
// even widths (through pixel corners), dots of zero-length lines, lines from
// far outside the picture (clipped before writing), and the picture's edges.
INSTANTIATE_TEST_SUITE_P(
    Table, SvgDrawing,
    ::testing::Values(
        Drawing{"EvenWidths", "p(2)f(100)r(30)f(80)p(4)r(60)f(120)p(8)r(100)f(90)p(6)l(45)f(0)"},
        Drawing{"OddWidthsAndADot", "p(3)c(0,0,255)f(150)r(91)f(77)p(9)f(0)r(170)f(200)p(5)l(33)f(1)"},
        Drawing{"ThinSlopes", "p(1)r(10)f(300)r(100)f(250)r(45)f(200)p(0)r(127)f(310)"},
        Drawing{"FarOutsideAndBack",
                "p(1)r(45)f(2000000000)r(179)f(2000000000)p(7)r(91)f(1999999999)r(180)"
                "f(2147483647)p(6)l(90)f(-2147483648)"},
        Drawing{"AlongTheEdges", "p(5)l(90)f(350)r(90)f(350)r(90)f(699)r(90)f(699)p(1)r(90)f(699)"},
        // A pen 9 wide along y = -2, just above the picture: the raster draws
        // rows 0 to 2 of it.
        Drawing{"WideStrokeJustOutsideAnEdge", "f(352)p(9)r(90)f(200)"}),
    [](const auto& info) { return info.param.name; });

// The drawing elements of an SVG document, each line as written.
std::string drawing_elements(const std::string& svg)
{
    std::string elements;
    for (std::size_t start = 0; start < svg.size();) {
        const std::size_t end = std::min(svg.find('\n', start), svg.size());
        const std::string line = svg.substr(start, end - start);
        if (line.starts_with("<polyline") || line.starts_with("<circle")) elements += line + "\n";
        start = end + 1;
    }
    return elements;
}

struct SvgText {
    const char* name;
    const char* commands;
    const char* elements;
};

class SvgElements : public ::testing::TestWithParam<SvgText> {
protected:
    test_support::ScratchDir scratch_;
};

// The text itself, which a comparison of rendered shapes cannot check:
// colours, and where a stroke lies to the half pixel.
TEST_P(SvgElements, AreWrittenExactly)
{
    write_file("c.txt", GetParam().commands);
    ASSERT_EQ(test_support::run_render({"--output", "p.svg", "c.txt"}).exit_code, 0);
    EXPECT_EQ(drawing_elements(read_file("p.svg")), GetParam().elements);
}

// Picture pixel (x, y) is the square [x, x+1] x [y, y+1]. A thin or odd
// stroke runs through the pixel centres. The raster draws a line 2 wide from
// (350, 350) up to (350, 340) in columns 349 and 350, [349, 351], and from
// there to (360, 340) in rows 339 and 340, [339, 341]: the stroke runs
// through the pixel corners.
INSTANTIATE_TEST_SUITE_P(
    Table, SvgElements,
    ::testing::Values(
        SvgText{"Red", "c(255,0,0)p(1)f(10)",
                "<polyline stroke=\"#FF0000\" stroke-width=\"1\" points=\"350.5,350.5 350.5,340.5\"/>\n"},
        SvgText{"RedGreenBlueInThatOrder", "c(1,128,254)p(1)f(10)",
                "<polyline stroke=\"#0180FE\" stroke-width=\"1\" points=\"350.5,350.5 350.5,340.5\"/>\n"},
        SvgText{"EvenWidthThroughPixelCorners", "p(2)f(10)r(90)f(10)",
                "<polyline stroke=\"#000000\" stroke-width=\"2\" stroke-linecap=\"round\" "
                "points=\"350,350 350,340 360,340\"/>\n"},
        SvgText{"OddWidthThroughPixelCentres", "p(3)f(10)r(90)f(10)",
                "<polyline stroke=\"#000000\" stroke-width=\"3\" stroke-linecap=\"round\" "
                "points=\"350.5,350.5 350.5,340.5 360.5,340.5\"/>\n"}),
    [](const auto& info) { return info.param.name; });

TEST_F(SvgOutput, SamePenMakesOnePolylineAndStaysFiniteFarAway)
{
    write_file("c.txt", "p(3)f(10)r(90)f(10)r(90)f(10)c(255,0,0)f(5)p(1)r(45)f(2147483647)");
    ASSERT_EQ(test_support::run_render({"--format", "svg", "--output", "p.out", "c.txt"}).exit_code, 0);
    const std::string svg = read_file("p.out");
    std::size_t polylines = 0;
    for (std::size_t at = svg.find("<polyline"); at != std::string::npos; at = svg.find("<polyline", at + 1))
        ++polylines;
    // Width 3 black (three segments), width 3 red, width 1 red.
    EXPECT_EQ(polylines, 3u) << svg;
    EXPECT_NE(svg.find("points=\"350.5,350.5 350.5,340.5 360.5,340.5 360.5,350.5\""), std::string::npos)
        << svg;
    // Clipped to the picture grown by half the pen and a pixel: no coordinate
    // of the far line goes past 701.5.
    EXPECT_EQ(svg.find("2147483"), std::string::npos) << svg;
}

TEST_F(SvgOutput, FailuresAreThoseOfSavingABmp)
{
    write_file("c.txt", "p(1)f(10)");
    std::filesystem::create_directory("folder.svg");
    const auto onto_folder = test_support::run_render({"--output", "folder.svg", "c.txt"});
    EXPECT_EQ(onto_folder.exit_code, 1);
    EXPECT_EQ(onto_folder.err, "zelva-render: Cannot create file folder.svg: Is a directory\n");
    const auto full = test_support::run_render({"--output", "/dev/full", "--format", "svg", "c.txt"});
    EXPECT_EQ(full.exit_code, 1);
    EXPECT_EQ(full.err, "zelva-render: Cannot write file /dev/full: No space left on device\n");
}

}  // namespace
}  // namespace zelva::render

// The run with its picture drawn on several threads must leave everything as
// the run on one thread does: the picture, the work file, the run's state,
// the pen, and the error, for every input and move limit, whether its work
// file is renamed beside the drawing or before it.

#include "run/banded_picture.h"
#include "run/picture_canvas.h"
#include "support/end_line.h"
#include "support/scratch_dir.h"
#include "turtle/run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace zelva::run {
namespace {

namespace fs = std::filesystem;
using test_support::read_file;
using test_support::write_file;

struct Outcome {
    turtle::TurtleState end;
    std::vector<std::uint32_t> words;
    picture::Pen pen;
    Point position;
    std::string work_file;
    std::string error;  // what() of the exception, if one left the run
};

template <typename Draw>
Outcome outcome_of(const fs::path& command_file, std::int32_t move_limit, const std::string& work_file,
                   Draw draw)
{
    picture::Picture picture;
    picture.blank_at_start();
    turtle::RunRequest request;
    request.command_file = command_file.string();
    request.work_file = work_file;
    request.move_limit = [move_limit] { return move_limit; };
    Outcome outcome;
    try {
        outcome.end = draw(request, picture);
    } catch (const std::exception& error) {
        outcome.error = error.what();
    }
    outcome.words.assign(picture.pixels().begin(), picture.pixels().end());
    outcome.pen = picture.pen();
    outcome.position = picture.pen_position();
    outcome.work_file = read_file(work_file);
    return outcome;
}

turtle::TurtleState on_one_thread(const turtle::RunRequest& request, picture::Picture& picture)
{
    PictureCanvas canvas(picture);
    turtle::Run run(request, canvas);
    run.run_to_end();
    return run.state();
}

turtle::TurtleState in_bands(turtle::RunRequest request, picture::Picture& picture,
                             const BandSettings& settings, bool rename_later)
{
    BandedPicture banded(picture, settings);
    request.rename_work_file_later = rename_later;
    turtle::Run run(request, banded.canvas());
    banded.run_to_end(run);
    return run.state();
}

Outcome one_thread(const fs::path& command_file, std::int32_t move_limit)
{
    return outcome_of(command_file, move_limit, "one.txt", on_one_thread);
}

// The work file renamed beside the drawing, as zelva-render does, with
// `rename_later`; else before the run starts.
Outcome threaded(const fs::path& command_file, std::int32_t move_limit, const BandSettings& settings,
                 bool rename_later)
{
    return outcome_of(command_file, move_limit, "many.txt",
                      [&](const turtle::RunRequest& request, picture::Picture& picture) {
                          return in_bands(request, picture, settings, rename_later);
                      });
}

// The first pixel that differs, as "(x, y)", or "".
std::string first_difference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b)
{
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] != b[i]) {
            return "(" + std::to_string(i % picture::Picture::kWidth) + ", "
                + std::to_string(i / picture::Picture::kWidth) + ")";
        }
    }
    return a.size() == b.size() ? "" : "size";
}

void expect_same(const Outcome& one, const Outcome& many)
{
    EXPECT_EQ(one.error, many.error);
    EXPECT_EQ(one.end, many.end);
    EXPECT_EQ(first_difference(one.words, many.words), "") << "first differing pixel";
    EXPECT_TRUE(one.pen == many.pen) << "the pens differ";
    EXPECT_EQ(one.position, many.position);
    EXPECT_EQ(one.work_file, many.work_file);
}

// Default settings, and small batches in few slots over many bands, so the
// ring wraps, the producer waits and draws, and lines cross many bands.
// The last three split the 700 rows unevenly: bands of 233 and 234 rows, of
// 53 and 54, and of 1 and 2.
const std::vector<BandSettings> kSettings = {
    {.threads = 2},
    {.threads = 3, .bands = 5, .slots = 2, .batch_lines = 3},
    {.threads = 4, .bands = 7, .slots = 1, .batch_lines = 1},
    {.threads = 2, .bands = picture::Picture::kHeight, .slots = 3, .batch_lines = 16},
    {.threads = 3},
    {.threads = 2, .bands = 13, .slots = 2, .batch_lines = 5},
    {.threads = 3, .bands = picture::Picture::kHeight - 1, .slots = 4, .batch_lines = 64},
};

constexpr std::int32_t kMaxLimit = std::numeric_limits<std::int32_t>::max();
const std::vector<std::int32_t> kAllLimits = {kDefaultMoveLimit, 0, 1, 3, 17, -1, kMaxLimit};

void expect_same_for(const fs::path& command_file, const std::vector<BandSettings>& settings,
                     const std::vector<std::int32_t>& limits)
{
    for (const std::int32_t limit : limits) {
        const Outcome one = one_thread(command_file, limit);
        for (std::size_t i = 0; i < settings.size(); ++i) {
            const BandSettings& each = settings[i];
            // Every other one renames its work file before the run starts.
            const bool rename_later = i % 2 == 0;
            SCOPED_TRACE(command_file.filename().string() + ", move limit " + std::to_string(limit) + ", "
                         + std::to_string(each.threads) + " threads, " + std::to_string(each.bands)
                         + " bands, " + std::to_string(each.slots) + " slots of "
                         + std::to_string(each.batch_lines) + (rename_later ? ", renamed beside" : ""));
            expect_same(one, threaded(command_file, limit, each, rename_later));
        }
    }
}

std::vector<fs::path> files_in(const fs::path& folder)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(fs::absolute(entry.path()));
    }
    return files;
}

TEST(BandedPicture, ExamplesDrawAsOnOneThread)
{
    const std::vector<fs::path> examples = files_in(fs::path(ZELVA_SOURCE_DIR) / "examples");
    const test_support::ScratchDir scratch;
    ASSERT_FALSE(examples.empty());
    for (const fs::path& example : examples)
        expect_same_for(example, kSettings, kAllLimits);
}

TEST(BandedPicture, FuzzSeedsDrawAsOnOneThread)
{
    std::vector<fs::path> seeds;
    for (const auto& target : fs::directory_iterator(fs::path(ZELVA_SOURCE_DIR) / "fuzz" / "corpus")) {
        const std::vector<fs::path> files = files_in(target.path());
        seeds.insert(seeds.end(), files.begin(), files.end());
    }
    const test_support::ScratchDir scratch;
    ASSERT_FALSE(seeds.empty());
    for (const fs::path& seed : seeds)
        expect_same_for(seed, {kSettings[0], kSettings[1]}, {kDefaultMoveLimit, 2});
}

// Every pen width from 1 to 40 and some huge ones, solid and clear pens,
// colour changes, zero-length, short, clipped and far moves, and turns that
// take the turtle out to the ends of int32 and back.
std::string generated_commands(unsigned seed)
{
    std::mt19937 random(seed);
    const std::vector<std::string> lengths
        = {"0", "1", "2", "7", "150", "400", "1000", "100000", "2147483647", "-3"};
    const std::vector<std::string> widths_beyond
        = {"100", "1000", "65536", "16777217", "1073741824", "2147483647"};
    std::string text;
    const auto moves = [&](int count) {
        for (int i = 0; i < count; ++i) {
            text += "f(" + lengths[random() % lengths.size()] + ")";
            text += (random() % 2 ? "r(" : "l(") + std::to_string(random() % 400) + ")\n";
        }
    };
    const auto pen = [&](const std::string& width) {
        text += "p(" + width + ") c(" + std::to_string(random() % 256) + "," + std::to_string(random() % 256)
            + "," + std::to_string(random() % 256) + ")\n";
        moves(6);
    };
    for (int width = 1; width <= 40; ++width)
        pen(std::to_string(width));
    for (const std::string& width : widths_beyond)
        pen(width);
    for (int i = 0; i < 30; ++i)
        pen(std::to_string(static_cast<int>(random() % 45) - 4));
    return text;
}

TEST(BandedPicture, GeneratedCommandsDrawAsOnOneThread)
{
    const test_support::ScratchDir scratch;
    for (unsigned seed = 1; seed <= 4; ++seed) {
        const fs::path file = scratch.path() / ("generated-" + std::to_string(seed) + ".txt");
        write_file(file, generated_commands(seed));
        expect_same_for(file, kSettings, {kDefaultMoveLimit, 0, 5, 100, kMaxLimit});
    }
}

// Lines longer than the picture's rows, in every band at once, in a file big
// enough to fill the ring many times over.
TEST(BandedPicture, ManyLinesAcrossEveryBandDrawAsOnOneThread)
{
    const test_support::ScratchDir scratch;
    std::string text = "p(1)";
    for (int i = 0; i < 3000; ++i) {
        text += "c(" + std::to_string(i % 256) + ",0," + std::to_string(i / 12 % 256) + ")";
        text += "p(" + std::to_string(i % 5 == 0 ? 9 : 1) + ")f(" + std::to_string(300 + i % 500) + ")r("
            + std::to_string(137 + i % 7) + ")\n";
    }
    const fs::path file = scratch.path() / "crossing.txt";
    write_file(file, text);
    expect_same_for(file, kSettings, {kDefaultMoveLimit, 2999});
}

TEST(BandedPicture, FileErrorsAreThoseOfOneThread)
{
    const test_support::ScratchDir scratch;
    write_file(scratch.path() / "square.txt", "p(1)f(100)r(90)f(100)");
    const struct {
        const char* name;
        fs::path command_file;
        std::string work_file;
    } cases[] = {
        {"missing command file", scratch.path() / "missing.txt", "work.txt"},
        {"command file is a folder", scratch.path(), "work.txt"},
        {"work file in a missing folder", scratch.path() / "square.txt", "no/such/folder/work.txt"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const auto run_with = [&](auto run) {
            picture::Picture picture;
            turtle::RunRequest request;
            request.command_file = each.command_file.string();
            request.work_file = each.work_file;
            request.move_limit = [] { return kDefaultMoveLimit; };
            try {
                run(request, picture);
            } catch (const std::exception& error) {
                return std::string(error.what());
            }
            return std::string("no error");
        };
        const std::string one = run_with(on_one_thread);
        const std::string many = run_with([](const turtle::RunRequest& request, picture::Picture& picture) {
            return in_bands(request, picture, {.threads = 3}, true);
        });
        EXPECT_NE(one, "no error");
        EXPECT_EQ(one, many);
    }
}

}  // namespace
}  // namespace zelva::run

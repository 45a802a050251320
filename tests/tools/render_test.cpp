/*
 * Runs zelva-render as a process of its own and checks what a user would see: the exit code, both
 * output streams and the files left behind. Exit code 0 means a finished run, 1 a run that failed,
 * and 2 a command line that was refused, in which case the usage follows the reason. Tests write
 * their command file into a scratch folder, run the program there and then inspect that folder.
 * Most launches go through run_render; the tests about temporary files go through the shell
 * instead, to set TMPDIR for the program alone.
 */
#include "render/help_text.h"
#include "render/options.h"
#include "support/bmp_pixels.h"
#include "support/failing_calls.h"
#include "support/file_size_limit.h"
#include "support/named_case.h"
#include "support/render_process.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

namespace zelva::render {
namespace {

using test_support::PrintTo;
using test_support::read_file;
using test_support::write_file;

using Outcome = test_support::RenderOutcome;

// Runs zelva-render in the current directory with the arguments given as
// words separated by blanks.
Outcome run_render(const std::string& words)
{
    std::vector<std::string> arguments;
    // Blanks separate and are dropped, so an empty string gives no argument at all, as the
    // NoCommandFile row needs. A test whose argument holds a blank has to pass a vector to the
    // test_support function instead.
    std::istringstream split(words);
    for (std::string word; split >> word;)
        arguments.push_back(word);
    return test_support::run_render(arguments);
}

// Base of the fixtures below as well. Each test and each table row gets its own object and so its
// own scratch folder, which lets tests reuse names such as c.txt and p.bmp.
class Render : public ::testing::Test {
protected:
    test_support::ScratchDir scratch_;
};

TEST_F(Render, TracePrintsEveryCallAndTheSummary)
{
    // One p and four pairs of f and r make 9 commands, 4 of them moves. The heading starts at -90,
    // which is up, and four turns of 90 bring it to 270: it is not reduced to a full circle. The
    // position is counted from the start at pixel (350, 350), so the closed square ends at x 0 y
    // 0.
    write_file("square.txt", "p(1)f(100)r(90)f(100)r(90)f(100)r(90)f(100)r(90)");
    const Outcome outcome = run_render("--trace --work-file data.txt square.txt");
    EXPECT_EQ(outcome.exit_code, 0);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(
        outcome.out,
        "style clear\nmoveto 350 350\nstyle solid\nwidth 1\nlineto 350 250\nlineto 450 250\nlineto 450 350\n"
        "lineto 350 350\nend commands 9 words 9 moves 4 heading 270 x 0 y 0\n");
    // The work file holds one command a line: the letter, a blank, the number and CR LF, without
    // brackets.
    EXPECT_EQ(read_file("data.txt"),
              "p 1\r\nf 100\r\nr 90\r\nf 100\r\nr 90\r\nf 100\r\nr 90\r\nf 100\r\nr 90\r\n");
}

TEST_F(Render, TracePrintsColourAsEightHexDigits)
{
    // Red is the lowest byte and blue the third: 255 gives FF at the right end, green 0 gives 00,
    // and blue 128 gives 80.
    write_file("c.txt", "c(255,0,128)");
    EXPECT_EQ(run_render("--trace c.txt").out,
              "style clear\nmoveto 350 350\ncolor 0x008000FF\nend commands 1 words 1 moves 0 heading -90 x 0 "
              "y 0\n");
}

TEST_F(Render, MoveLimitAndWorkFileAreHonoured)
{
    // The folder has to exist beforehand; a work file in a missing folder is an error, as the
    // RenderError table shows.
    std::filesystem::create_directory("work");
    write_file("c.txt", "p(1)f(10)f(10)f(10)");
    const Outcome outcome = run_render("--trace --move-limit 2 --work-file work/w.txt c.txt");
    EXPECT_EQ(outcome.exit_code, 0);
    // The file has 4 commands, but the run stops after p and two f, so 3 words are carried out and
    // y is -20. The work file checked next still holds all four: the limit cuts the run, not the
    // normalized text.
    EXPECT_NE(outcome.out.find("end commands 4 words 3 moves 2 heading -90 x 0 y -20\n"), std::string::npos);
    EXPECT_EQ(read_file("work/w.txt"), "p 1\r\nf 10\r\nf 10\r\nf 10\r\n");
    EXPECT_FALSE(std::filesystem::exists("data.txt"));
}

TEST_F(Render, NegativeMoveLimitRunsNoCommand)
{
    write_file("c.txt", "p(1)f(10)");
    // "words 0" shows that not even p(1) is carried out, although it is no move.
    EXPECT_NE(run_render("--trace --move-limit=-5 c.txt").out.find("words 0 moves 0"), std::string::npos);
}

TEST_F(Render, OutputIsA32BitBmpOfThePicture)
{
    // The stroke goes up from (350, 350) to (350, 250), so (350, 300) lies halfway along it, and
    // its white neighbour shows that the line is one pixel wide.
    write_file("c.txt", "p(1)c(255,0,0)f(100)");
    ASSERT_EQ(run_render("--output p.bmp c.txt").exit_code, 0);
    const std::string bmp = read_file("p.bmp");
    // 700 x 700 pixels of 4 bytes are 1960000, plus 54 bytes of headers. ASSERT ends the test
    // here, so no pixel is looked up in a file of the wrong size.
    ASSERT_EQ(bmp.size(), 1960054u);
    // Pixel (350, 300) is red, (351, 300) white.
    EXPECT_EQ(test_support::bmp_rgb_at(bmp, 350, 300), 0xFF0000u);
    EXPECT_EQ(test_support::bmp_rgb_at(bmp, 351, 300), 0xFFFFFFu);
}

// The arguments are split at blanks by run_render. The reason goes without its newline, which the
// test adds.
struct BadArguments {
    const char* name;
    const char* arguments;
    const char* reason;  // the first line of standard error, after "zelva-render: "
};

// Render already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class RenderUsage : public Render, public ::testing::WithParamInterface<BadArguments> {};

// The reason comes first, then the usage; nothing runs and nothing is written.
TEST_P(RenderUsage, ExitsTwoNamingTheFault)
{
    write_file("c.txt", "f(1)");
    const Outcome outcome = run_render(GetParam().arguments);
    EXPECT_EQ(outcome.exit_code, 2);
    EXPECT_EQ(outcome.err, "zelva-render: " + std::string(GetParam().reason) + "\n" + kUsage);
    // After a refusal the usage goes to standard error, so that standard output stays empty for
    // whoever reads it; --help prints the same text on standard output.
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()),
              1);
}

// A number that is well formed but too large gets the range message, even 99999999999999999999,
// which fits no 64-bit integer; "two", "12x" and "0x10" get the message about decimal numbers. An
// unknown option is named without its value, so --bogus=3 is reported as --bogus. In
// TwoCommandFiles d.txt does not exist, yet the complaint is about the count, because no file has
// been opened by then.
INSTANTIATE_TEST_SUITE_P(
    Table, RenderUsage,
    ::testing::Values(
        BadArguments{"NoCommandFile", "", "no command file given"},
        BadArguments{"OnlyOptions", "--check --output p.bmp", "no command file given"},
        BadArguments{"TwoCommandFiles", "c.txt d.txt", "more than one command file: c.txt, d.txt"},
        BadArguments{"UnknownShortOption", "-V c.txt", "unknown option -V"},
        BadArguments{"UnknownOption", "--bogus c.txt", "unknown option --bogus"},
        BadArguments{"UnknownOptionWithValue", "--bogus=3 c.txt", "unknown option --bogus"},
        BadArguments{"FlagWithValue", "--check=yes c.txt", "--check: takes no value"},
        BadArguments{"DescribeWithTrace", "--trace --describe c.txt",
                     "--describe: cannot be given with --trace, which prints on standard output too"},
        BadArguments{"DescribeWithValue", "--describe=yes c.txt", "--describe: takes no value"},
        BadArguments{"ThreadsZero", "--threads 0 c.txt", "--threads: 0 is not in 1..256"},
        BadArguments{"ThreadsTooMany", "--threads 999999 c.txt", "--threads: 999999 is not in 1..256"},
        BadArguments{"ThreadsBeyond64Bits", "--threads 99999999999999999999 c.txt",
                     "--threads: 99999999999999999999 is not in 1..256"},
        BadArguments{"ThreadsNotANumber", "--threads two c.txt",
                     "--threads: two is not a whole decimal number"},
        BadArguments{"ThreadsWithoutValue", "c.txt --threads", "--threads: no value given"},
        BadArguments{"MalformedLimit", "--move-limit 12x c.txt",
                     "--move-limit: 12x is not a whole decimal number"},
        BadArguments{"HexLimit", "--move-limit 0x10 c.txt",
                     "--move-limit: 0x10 is not a whole decimal number"},
        BadArguments{"LimitAboveInt32", "--move-limit 2147483648 c.txt",
                     "--move-limit: 2147483648 is not in -2147483648..2147483647"},
        BadArguments{"LimitBelowInt32", "--move-limit=-2147483649 c.txt",
                     "--move-limit: -2147483649 is not in -2147483648..2147483647"},
        BadArguments{"EmptyLimit", "--move-limit= c.txt", "--move-limit: no value given"},
        BadArguments{"UnknownFormat", "--format jpg --output p c.txt",
                     "--format: jpg is not bmp, png or svg"},
        BadArguments{"EmptyFormat", "--format= --output p c.txt", "--format: no value given"},
        BadArguments{"FormatWithoutValue", "--output p c.txt --format", "--format: no value given"},
        BadArguments{"FormatWithoutOutput", "--format png c.txt",
                     "--format: needs --output, the picture to save"},
        BadArguments{"EmptyOutput", "--output= c.txt", "--output: no value given"},
        BadArguments{"EmptyWorkFile", "--work-file= c.txt", "--work-file: no value given"}),
    [](const auto& info) { return info.param.name; });

// The message goes without the "zelva-render: " in front and the newline behind, which the test
// adds.
struct RunError {
    const char* name;
    const char* arguments;
    const char* message;
};

class RenderError : public Render, public ::testing::WithParamInterface<RunError> {};

// Both c.txt and the folder are there for every row, so the path given in the row is what fails.
// The comparison is with the whole of standard error, hence no usage may follow, unlike after exit
// code 2.
TEST_P(RenderError, ExitsOneWithTheMessage)
{
    write_file("c.txt", "f(1)");
    std::filesystem::create_directory("folder");
    const Outcome outcome = run_render(GetParam().arguments);
    EXPECT_EQ(outcome.exit_code, 1);
    EXPECT_EQ(outcome.err, std::string("zelva-render: ") + GetParam().message + "\n");
}

// The words after the last colon are the system's own text for the error. /dev/full can be opened
// but refuses each write for lack of space, which reaches "Cannot write"; a folder or a missing
// folder already fails at opening, which gives "Cannot create". Picture errors are tried for both
// BMP and PNG.
INSTANTIATE_TEST_SUITE_P(
    Table, RenderError,
    ::testing::Values(RunError{"MissingCommandFile", "missing.txt",
                               "Cannot open file missing.txt: No such file or directory"},
                      RunError{"FolderAsCommandFile", "folder", "Cannot open file folder: Is a directory"},
                      RunError{"WorkFileInMissingFolder", "--work-file none/data.txt c.txt",
                               "Cannot create file none/data.txt: No such file or directory"},
                      RunError{"WorkFileOntoFullDevice", "--work-file /dev/full c.txt",
                               "Cannot write file /dev/full: No space left on device"},
                      RunError{"OutputInMissingFolder", "--output none/p.bmp c.txt",
                               "Cannot create file none/p.bmp: No such file or directory"},
                      RunError{"OutputOntoFolder", "--output folder c.txt",
                               "Cannot create file folder: Is a directory"},
                      RunError{"PngOutputOntoFolder", "--format png --output folder c.txt",
                               "Cannot create file folder: Is a directory"},
                      RunError{"OutputOntoFullDevice", "--output /dev/full c.txt",
                               "Cannot write file /dev/full: No space left on device"},
                      RunError{"PngOutputOntoFullDevice", "--output /dev/full --format png c.txt",
                               "Cannot write file /dev/full: No space left on device"}),
    [](const auto& info) { return info.param.name; });

TEST_F(Render, HelpAndVersionExitZero)
{
    EXPECT_EQ(run_render("--help").exit_code, 0);
    const Outcome version = run_render("--version");
    EXPECT_EQ(version.exit_code, 0);
    // Compares just the beginning, so a new version number does not break the test.
    EXPECT_TRUE(version.out.starts_with("zelva-render ")) << version.out;
}

// Help answers whatever else the line holds, even a wrong option.
TEST_F(Render, HelpFitsEightyColumnsAndNamesEveryOption)
{
    // --threads 0 alone is refused with exit code 2, as the ThreadsZero row shows; here it must
    // not matter, although it stands before --help.
    const Outcome help = run_render("--threads 0 --help");
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_TRUE(help.out.starts_with(kUsage)) << help.out;
    std::istringstream lines(help.out);
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), 80u) << line;
    for (const char* option : {"--check", "--move-limit", "--output", "--format", "--trace", "--describe",
                               "--work-file", "--threads", "-h, --help", "--version"}) {
        // The newline and two blanks demand an entry of the option list rather than a mention in
        // some sentence.
        EXPECT_NE(help.out.find("\n  " + std::string(option)), std::string::npos) << option;
    }
}

// Runs zelva-render in the current directory with TMPDIR set to `folder`,
// which the test's own temporary files do not use.
Outcome run_render_with_temporary_folder(const std::string& folder, const std::vector<std::string>& arguments)
{
    // These are made by the test process, whose own TMPDIR stays unchanged, so they never turn up
    // in the folder being checked. They have to live until both have been read for the return
    // value.
    const test_support::TemporaryFile out;
    const test_support::TemporaryFile err;
    // An assignment in front of a shell command holds for that command alone. It must come before
    // the launch words, or the shell would pass it on as an argument.
    std::string command = "TMPDIR=" + test_support::shell_quoted(folder);
    // Launching may take more than one word, and each is quoted by itself so that it stays one
    // argument.
    for (const std::string& word : test_support::render_launch_words())
        command += " " + test_support::shell_quoted(word);
    for (const std::string& argument : arguments)
        command += " " + test_support::shell_quoted(argument);
    command += " >" + test_support::shell_quoted(out.path()) + " 2>" + test_support::shell_quoted(err.path())
        + " </dev/null";
    const int status = std::system(command.c_str());
    // The status is in the form wait uses and must be unpacked. -1 stands for anything but a
    // normal exit; it cannot be mistaken for an exit code, which lies in 0..255.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_file(out.path()), read_file(err.path())};
}

// Gives the bare names directly inside the folder, without descending. A set makes the comparison
// independent of the order in which the system lists them.
std::set<std::string> names_in(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename());
    return names;
}

// The options go in front of the --output p.bmp c.txt that all rows share.
struct PlainRun {
    const char* name;
    std::vector<std::string> options;
};

class RenderLeavesNoWorkFile : public Render, public ::testing::WithParamInterface<PlainRun> {};

// Without --work-file the work file is an unnamed temporary file: neither
// the current folder nor the temporary folder keeps anything, and a
// data.txt already there stays as it was.
TEST_P(RenderLeavesNoWorkFile, InTheCurrentOrTheTemporaryFolder)
{
    write_file("c.txt", "p(1)f(10)r(90)f(10)");
    write_file("data.txt", "the user's own data.txt");
    std::filesystem::create_directory("tmp");
    std::vector<std::string> arguments = GetParam().options;
    arguments.insert(arguments.end(), {"--output", "p.bmp", "c.txt"});

    const Outcome outcome = run_render_with_temporary_folder("tmp", arguments);

    EXPECT_EQ(outcome.exit_code, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    // The whole listing is compared, so a leftover under any name fails the test, not just one
    // called data.txt.
    EXPECT_EQ(names_in("."), (std::set<std::string>{"c.txt", "data.txt", "p.bmp", "tmp"}));
    EXPECT_EQ(read_file("data.txt"), "the user's own data.txt");
    EXPECT_TRUE(std::filesystem::is_empty("tmp"));
    // The run drew from the work file all the same.
    const std::string bmp = read_file("p.bmp");
    ASSERT_EQ(bmp.size(), 1960054u);
    // The strokes run from (350, 350) up to (350, 340) and, after the turn, right to (360, 340).
    // This pixel is in the middle of the second one, so it is black only if the turn and the
    // second move were read as well.
    EXPECT_EQ(test_support::bmp_rgb_at(bmp, 355, 340), 0x000000u);
}

// Covers all four pairings of one or three threads with and without --check.
INSTANTIATE_TEST_SUITE_P(Table, RenderLeavesNoWorkFile,
                         ::testing::Values(PlainRun{"OneThread", {"--threads", "1"}},
                                           PlainRun{"ThreeThreads", {"--threads", "3"}},
                                           PlainRun{"CheckedOnOneThread", {"--check", "--threads", "1"}},
                                           PlainRun{"CheckedOnThreeThreads", {"--check", "--threads", "3"}}),
                         [](const auto& info) { return info.param.name; });

// Here err is the whole of standard error, with the program's name and the newline, unlike the
// message in RunError. The limit is in bytes.
struct RunWithoutUnnamedFiles {
    const char* name;
    std::vector<std::string> arguments;
    int exit_code;
    const char* err;
    rlim_t file_size_limit;  // 0: none
};

class RenderWithoutUnnamedFiles : public Render,
                                  public ::testing::WithParamInterface<RunWithoutUnnamedFiles> {};

// Where the temporary folder's file system has no unnamed files, the work
// file is a named one removed as soon as it is open: whether the run ends
// well, fails after the work file is made, or the system refuses to write
// the work file, the temporary folder keeps nothing.
TEST_P(RenderWithoutUnnamedFiles, LeavesNothingInTheTemporaryFolder)
{
    if (!test_support::kFailingCallsLibrary) {
        GTEST_SKIP()
            << "zelva-render is linked statically: no library can be preloaded to make its calls fail";
    }
    write_file("c.txt", "p(1)f(10)r(90)f(10)");
    std::string long_file;
    for (int i = 0; i < 1000; ++i)
        long_file += "f(1)";
    // 4000 bytes, so it must be written before the limit of 1000 is set. As a work file it grows
    // to 5000, since "f(1)" becomes "f 1" with CR LF.
    write_file("long.txt", long_file);
    std::filesystem::create_directory("tmp");
    const RunWithoutUnnamedFiles& run = GetParam();

    // Has to outlive the run, because its record of refused calls is read in the checks.
    const test_support::FailingCallsInChildren failing({test_support::unnamed_files_unsupported()});
    // Optional, because most rows run without a limit: the picture alone takes 1960054 bytes. It
    // is lifted right after the run, before anything is checked.
    std::optional<test_support::FileSizeLimit> limit;
    if (run.file_size_limit > 0) limit.emplace(run.file_size_limit);
    const Outcome outcome = run_render_with_temporary_folder("tmp", run.arguments);
    limit.reset();

    EXPECT_EQ(outcome.exit_code, run.exit_code);
    EXPECT_EQ(outcome.err, run.err);
    // One "open" in the record means that the unnamed file was tried, refused and not tried again.
    // Without this check the rows could pass with the named file never used.
    EXPECT_EQ(failing.failed_calls(), "open\n") << "the unnamed work file was not refused once";
    EXPECT_EQ(names_in("tmp"), std::set<std::string>{});
    // The failing rows leave no p.bmp to look at.
    if (run.exit_code != 0) return;
    // The run drew from the named work file.
    const std::string bmp = read_file("p.bmp");
    ASSERT_EQ(bmp.size(), 1960054u);
    EXPECT_EQ(test_support::bmp_rgb_at(bmp, 355, 340), 0x000000u);
}

// FailedRun breaks off over the picture, and RefusedWorkFile over the work file itself, so the
// clean-up is checked at two different points of failure as well as after good runs.
INSTANTIATE_TEST_SUITE_P(
    Table, RenderWithoutUnnamedFiles,
    ::testing::Values(
        RunWithoutUnnamedFiles{"Run", {"--threads", "1", "--output", "p.bmp", "c.txt"}, 0, "", 0},
        RunWithoutUnnamedFiles{
            "RunOnThreeThreads", {"--threads", "3", "--output", "p.bmp", "c.txt"}, 0, "", 0},
        RunWithoutUnnamedFiles{"FailedRun",
                               {"--output", "none/p.bmp", "c.txt"},
                               1,
                               "zelva-render: Cannot create file none/p.bmp: No such file or directory\n",
                               0},
        // The work file, 5 bytes a command, goes past the limit.
        RunWithoutUnnamedFiles{"RefusedWorkFile",
                               {"long.txt"},
                               1,
                               "zelva-render: Cannot write a temporary file in tmp: File too large\n",
                               1000}),
    [](const auto& info) { return info.param.name; });

TEST_F(Render, TemporaryFolderThatCannotBeUsedIsNamed)
{
    write_file("c.txt", "f(1)");
    // The message must give the folder just as TMPDIR names it, since that is what the user has to
    // correct.
    const Outcome missing = run_render_with_temporary_folder("none", {"c.txt"});
    EXPECT_EQ(missing.exit_code, 1);
    EXPECT_EQ(missing.err,
              "zelva-render: Cannot create a temporary file in none: No such file or directory\n");

    std::string long_file;
    for (int i = 0; i < 1000; ++i)
        long_file += "f(1)";
    write_file("long.txt", long_file);
    std::filesystem::create_directory("tmp");
    // Declared outside the block so that the outcome survives it, while the limit ends with the
    // block, before the checks. long.txt is written earlier because its own 4000 bytes exceed the
    // limit.
    Outcome full;
    {
        // The work file, 5 bytes a command, goes past the limit.
        const test_support::FileSizeLimit limit(1000);
        full = run_render_with_temporary_folder("tmp", {"long.txt"});
    }
    EXPECT_EQ(full.exit_code, 1);
    EXPECT_EQ(full.err, "zelva-render: Cannot write a temporary file in tmp: File too large\n");
    EXPECT_TRUE(std::filesystem::is_empty("tmp"));
}

// make_work_file is called once c.txt exists, as a hard link needs its target; it does nothing
// where the name in work_file already leads to c.txt.
struct SameFile {
    const char* name;
    std::function<void()> make_work_file;  // another name for c.txt, or none
    const char* work_file;
};

class RenderRefusesWorkFile : public Render, public ::testing::WithParamInterface<SameFile> {};

// A work file written over the command file would replace the commands with
// their normalized text.
TEST_P(RenderRefusesWorkFile, ThatIsTheCommandFile)
{
    // Normalizing would turn this into "p 1" and "f 10" on lines of their own, so any overwriting
    // shows when the text is compared at the end.
    write_file("c.txt", "p(1) f(10)\n");
    GetParam().make_work_file();
    const std::string work_file = GetParam().work_file;

    // --check and --output are given too, to show that the refusal comes before the picture is
    // made.
    const Outcome outcome = run_render("--check --work-file " + work_file + " --output p.bmp c.txt");

    EXPECT_EQ(outcome.exit_code, 2);
    EXPECT_EQ(outcome.err,
              "zelva-render: --work-file: " + work_file
                  + " is the command file; the work file would replace it\n" + kUsage);
    EXPECT_EQ(read_file("c.txt"), "p(1) f(10)\n");
    EXPECT_FALSE(std::filesystem::exists("p.bmp"));
}

// Comparing names would catch SameName alone. "./c.txt" and the symbolic link lead to the same
// path once resolved, but a hard link is a path in its own right, so it takes the identity of the
// file itself to recognize it.
INSTANTIATE_TEST_SUITE_P(
    Table, RenderRefusesWorkFile,
    ::testing::Values(
        SameFile{"SameName", [] {}, "c.txt"}, SameFile{"AnotherPath", [] {}, "./c.txt"},
        SameFile{"SymbolicLink", [] { std::filesystem::create_symlink("c.txt", "link.txt"); }, "link.txt"},
        SameFile{"HardLink", [] { std::filesystem::create_hard_link("c.txt", "hard.txt"); }, "hard.txt"}),
    [](const auto& info) { return info.param.name; });

struct LimitText {
    const char* text;
    std::optional<std::int32_t> moves;  // those the run makes; none: the line is refused
};

// Of a file of ten moves, the moves each limit lets the run make.
TEST_F(Render, MoveLimitTakesWholeDecimal32BitNumbersOnly)
{
    write_file("c.txt", "p(1)f(1)f(1)f(1)f(1)f(1)f(1)f(1)f(1)f(1)f(1)");
    // Both ends of the 32-bit range are accepted: the lowest makes no move, the highest all ten.
    // One more than the highest is refused. A single plus sign is allowed, but a sign without
    // digits, two signs, a leading blank or a fraction is not.
    for (const auto& [text, moves] :
         {LimitText{"0", 0}, LimitText{"+7", 7}, LimitText{"-2147483648", 0}, LimitText{"2147483647", 10},
          LimitText{"2147483648", std::nullopt}, LimitText{"", std::nullopt}, LimitText{"+", std::nullopt},
          LimitText{"+-1", std::nullopt}, LimitText{" 1", std::nullopt}, LimitText{"1.0", std::nullopt}}) {
        SCOPED_TRACE('"' + std::string(text) + '"');
        // Passes a vector, because run_render would split "--move-limit= 1" at the blank and so
        // test an empty value and a stray word.
        const Outcome outcome
            = test_support::run_render({"--trace", std::string("--move-limit=") + text, "c.txt"});
        if (!moves) {
            EXPECT_EQ(outcome.exit_code, 2);
            // Compares just the option's name, as the reasons differ: an empty value, a malformed
            // number and one out of range each have their own.
            EXPECT_TRUE(outcome.err.starts_with("zelva-render: --move-limit")) << outcome.err;
            continue;
        }
        EXPECT_EQ(outcome.exit_code, 0);
        // The blank after the number makes it match as a whole; without it a limit that should
        // give 1 move would also pass with 10.
        EXPECT_NE(outcome.out.find(" moves " + std::to_string(*moves) + " "), std::string::npos)
            << outcome.out;
    }
}

}  // namespace
}  // namespace zelva::render

// zelva-grade against a few targets: a table of attempts (the same figure
// drawn otherwise; one thing wrong), each departure's move held against
// zelva-render --trace of both files; the tolerance; attempts that cannot
// be read among good ones; the folders' attempts; the exit statuses.

#include "support/named_case.h"
#include "support/render_process.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace zelva::grade {
namespace {

using test_support::PrintTo;
using test_support::read_file;
using test_support::RenderOutcome;
using test_support::write_file;

// The default suits the rows that depend on no file rights. The test of a file without rights
// passes the unprivileged user instead, since permission bits do not stop root from reading.
RenderOutcome run_grade(const std::vector<std::string>& arguments,
                        test_support::RunAs as = test_support::RunAs::kCurrentUser)
{
    return test_support::run_program(ZELVA_GRADE, arguments, as);
}

// One command a line, so that each command's line:column is plain to see.
std::string lines(const std::vector<std::string>& commands)
{
    std::string text;
    for (const std::string& command : commands)
        text += command + "\n";
    return text;
}

// From (0, 0) heading up, the corners are (0, -100), (100, -100), (100, 0) and (0, 0) again. There
// is no closing turn, so after the last side the heading is still to the left; GoesOn turns on
// from there.
const std::string kSquare
    = lines({"p(1)", "f(100)", "r(90)", "f(100)", "r(90)", "f(100)", "r(90)", "f(100)"});
// Up, down to the right at heading 31 to (168, 0), and back left: each
// corner is reached exactly going either way round, and the slanted side's
// pixels depend on the way it is drawn.
const std::string kTriangle = lines({"p(1)", "f(100)", "r(121)", "f(196)", "r(149)", "f(168)"});
// One line from (0, 0) to (0, -100). An attempt with `f(101)` ends at (0, -101), exactly one pixel
// off, so the same attempt differs by default and is close with a tolerance of 1.
const std::string kLine = lines({"p(1)", "f(100)"});

// A line the trace shows a solid pen drawing, with the move that drew it.
struct TracedLine {
    // Both ends keep the text of the trace's coordinates. They are compared as strings, never
    // parsed into numbers.
    std::string from;
    std::string to;
    // Width and colour joined by a space, so that one comparison covers both.
    std::string pen;
    // Counted from 1 over every lineto, those of a clear pen included. It is therefore not the
    // line's index in the list.
    int move = 0;
};

// What zelva-render --trace says each move drew, the moves of a clear pen
// and a one-pixel pen's zero-length moves left out.
std::vector<TracedLine> traced_lines(const std::string& command_file)
{
    // Replays the trace as a small state machine: style, width, colour and position stay in force
    // until a later call changes them, and a lineto turns the current state into an entry.
    const RenderOutcome trace = test_support::run_render({"--trace", command_file});
    std::vector<TracedLine> lines;
    std::istringstream calls(trace.out);
    std::string call;
    std::string position;
    std::string width = "0";
    std::string colour;
    bool solid = false;
    int moves = 0;
    while (std::getline(calls, call)) {
        // Other calls leave the flag as it was. It starts false, so linetos before the first
        // "style solid" are counted but not listed.
        if (call == "style solid" || call == "style clear") solid = call == "style solid";
        if (call.starts_with("width ")) width = call.substr(6);
        if (call.starts_with("color ")) colour = call.substr(6);
        if (call.starts_with("moveto ")) position = call.substr(7);
        if (!call.starts_with("lineto ")) continue;
        // Counted before the filter below, so that undrawn moves keep their numbers. In the
        // MissingLine row the second line listed is move 3, because move 2 was made with a clear
        // pen; the target's second line is move 2.
        ++moves;
        const std::string to = call.substr(7);
        // Widths 0 and 1 are both written as "1" below, so that lines whose traced widths differ
        // just in this way compare equal.
        const bool one_pixel = width == "0" || width == "1";
        // A zero-length move with a wider pen passes this test and is listed, unlike one with a
        // one-pixel pen.
        if (solid && !(position == to && one_pixel)) {
            lines.push_back({position, to, (one_pixel ? "1" : width) + " " + colour, moves});
        }
        // Updated for undrawn moves as well; otherwise the next visible line would seem to start
        // where the last visible one ended.
        position = to;
    }
    return lines;
}

// The moves of the first pair of lines that differ, line by line: the
// attempt's (none when it has stopped) and the target's (none past its end).
std::pair<std::optional<int>, std::optional<int>> traced_departure(const std::string& target,
                                                                   const std::string& attempt)
{
    // The two lists must differ somewhere. For equal lists the loop would reach the end of both at
    // once and `wanted.at(i)` would throw std::out_of_range, so the table test calls this after
    // the "same" verdicts have returned.
    const std::vector<TracedLine> wanted = traced_lines(target);
    const std::vector<TracedLine> drawn = traced_lines(attempt);
    for (std::size_t i = 0;; ++i) {
        // The attempt ran out first. StopsEarly has three lines against four, so at i = 3 this
        // gives no move and the target's move 4.
        if (i == drawn.size()) return {std::nullopt, wanted.at(i).move};
        // The target ran out first. GoesOn has a fifth line, so at i = 4 this gives move 5 and no
        // target move.
        if (i == wanted.size()) return {drawn[i].move, std::nullopt};
        const TracedLine& a = drawn[i];
        const TracedLine& t = wanted[i];
        // The match is exact and knows nothing of a tolerance, so it also finds the departure of
        // an attempt graded "close".
        if (a.from != t.from || a.to != t.to || a.pen != t.pen) return {a.move, t.move};
    }
}

bool same_pictures(const std::string& a, const std::string& b)
{
    // The pictures go to fixed names in the working directory, and a later call overwrites them.
    test_support::run_render({"--output", "a.bmp", a});
    test_support::run_render({"--output", "b.bmp", b});
    return read_file("a.bmp") == read_file("b.bmp");
}

// The field `name` of the one record of results.json, as its text.
std::string json_field(const std::string& json, const std::string& name)
{
    // The opening quote in the pattern keeps "move" from matching inside "target_move". A string
    // value is returned with its quotes, which is why the verdict is compared with quotes around
    // it. An absent field gives "missing", which shows up in the failed comparison.
    std::smatch match;
    const std::regex field("\"" + name + "\": (null|[0-9]+|\"[^\"]*\")");
    if (!std::regex_search(json, match, field)) return "missing";
    return match[1];
}

// One row of the table. The target is a pointer to one of the constants above, which live as long
// as the program, while the attempt's text is held in the row itself.
struct Attempt {
    const char* name;
    const std::string* target;
    std::string attempt;
    std::vector<std::string> options;
    // One of "same picture", "same lines", "close" or "differs"; the test chooses its checks by
    // this text.
    std::string verdict;  // as the output says it
    // Empty when the attempt stops early, as there is then no command of its own to point at.
    std::string place;  // the departure's LINE:COLUMN, or ""
};

// GoogleTest builds a new fixture for each row, so every row has its own scratch directory.
class GradeTable : public ::testing::TestWithParam<Attempt> {
protected:
    test_support::ScratchDir scratch_;
};

// The table gives the verdict and the place, but not the move numbers. Those are worked out from
// zelva-render's trace of the same two files and compared with the grader's report, so the two
// programs must agree on how moves are counted.
TEST_P(GradeTable, GivesThisVerdictAndDeparture)
{
    const Attempt& row = GetParam();
    write_file("target.txt", *row.target);
    write_file("a.txt", row.attempt);
    std::vector<std::string> arguments = row.options;
    arguments.insert(arguments.end(), {"--report", "report", "target.txt", "a.txt"});
    const RenderOutcome outcome = run_grade(arguments);
    // "close" counts as alike: it has a departure to report, yet the exit status is 0.
    const bool alike = row.verdict != "differs";
    EXPECT_EQ(outcome.exit_code, alike ? 0 : 1) << outcome.err;
    const std::string json = read_file("report/results.json");

    if (row.verdict == "same picture" || row.verdict == "same lines") {
        // Cuts the output at the first semicolon or line end, so that any remark after the verdict
        // is left out of the comparison.
        const std::string said = outcome.out.substr(0, outcome.out.find_first_of(";\n"));
        EXPECT_EQ(said, "a.txt: " + row.verdict) << outcome.out;
        // The same lines are drawn otherwise: zelva-render's pictures differ.
        EXPECT_EQ(same_pictures("target.txt", "a.txt"), row.verdict == "same picture");
        // Without a departure there is no move to name.
        EXPECT_EQ(json_field(json, "move"), "null");
        return;
    }
    const auto [move, target_move] = traced_departure("target.txt", "a.txt");
    const std::string field = move ? std::to_string(*move) : "null";
    const std::string target_field = target_move ? std::to_string(*target_move) : "null";
    EXPECT_EQ(json_field(json, "move"), field);
    EXPECT_EQ(json_field(json, "target_move"), target_field);
    EXPECT_EQ(json_field(json, "verdict"), "\"" + row.verdict + "\"");
    // The attempt stopped early, so the message starts with the bare file name, without line and
    // column, and names the target's move instead.
    if (row.place.empty()) {
        EXPECT_TRUE(outcome.out.starts_with("a.txt: " + row.verdict
                                            + " from the target: it stops where the target's move "
                                            + target_field + " goes on"))
            << outcome.out;
        return;
    }
    // Splits a place such as "4:3" into line "4" and column "3", since results.json holds them as
    // separate fields.
    const std::string line = row.place.substr(0, row.place.find(':'));
    const std::string column = row.place.substr(row.place.find(':') + 1);
    EXPECT_EQ(json_field(json, "line"), line);
    EXPECT_EQ(json_field(json, "column"), column);
    const std::string words
        = row.verdict == "close" ? "close to the target (" : "differs from the target at move ";
    EXPECT_TRUE(outcome.out.starts_with("a.txt:" + row.place + ": " + words)) << outcome.out;
    EXPECT_NE(outcome.out.find("move " + field + ": "), std::string::npos) << outcome.out;
}

INSTANTIATE_TEST_SUITE_P(
    Table, GradeTable,
    ::testing::Values(
        Attempt{"Identical", &kSquare, kSquare, {}, "same picture", ""},
        // Each side leaves out its end pixel, and the next side sets it.
        Attempt{"ClosedSquareTheOtherWayRound",
                &kSquare,
                lines({"p(1)", "r(90)", "f(100)", "l(90)", "f(100)", "l(90)", "f(100)", "l(90)", "f(100)"}),
                {},
                "same picture",
                ""},
        Attempt{"CounterClockwise",
                &kTriangle,
                lines({"p(1)", "r(90)", "f(168)", "l(149)", "f(196)", "l(121)", "f(100)"}),
                {},
                "same lines",
                ""},
        Attempt{"FromAnotherCorner",
                &kTriangle,
                lines({"p(0)", "f(100)", "p(1)", "r(180)", "f(100)", "l(90)", "f(168)", "l(149)", "f(196)"}),
                {},
                "same lines",
                ""},
        Attempt{"InTwoHalves",
                &kTriangle,
                lines({"p(1)", "f(100)", "r(121)", "f(196)", "p(0)", "r(149)", "f(168)", "p(1)", "l(180)",
                       "f(168)"}),
                {},
                "same lines",
                ""},
        Attempt{"SideAPixelShort",
                &kSquare,
                lines({"p(1)", "f(100)", "r(90)", "f(100)", "r(90)", "f(99)", "r(90)", "f(100)"}),
                {},
                "differs",
                "6:1"},
        Attempt{"TurnADegreeOff",
                &kSquare,
                lines({"p(1)", "f(100)", "r(90)", "f(100)", "r(91)", "f(100)", "r(90)", "f(100)"}),
                {},
                "differs",
                "6:1"},
        Attempt{
            "WrongColour",
            &kSquare,
            lines({"p(1)", "f(100)", "r(90)", "f(100)", "r(90)", "c(255,0,0)", "f(100)", "r(90)", "f(100)"}),
            {},
            "differs",
            "7:1"},
        Attempt{"ExtraLine",
                &kSquare,
                lines({"p(1)", "f(100)", "l(90)", "  f(30)", "r(180)", "f(30)", "l(90)", "r(90)", "f(100)",
                       "r(90)", "f(100)", "r(90)", "f(100)"}),
                {},
                "differs",
                "4:3"},
        Attempt{"MissingLine",
                &kSquare,
                lines({"p(1)", "f(100)", "r(90)", "p(0)", "f(100)", "p(1)", "r(90)", "f(100)", "r(90)",
                       "f(100)"}),
                {},
                "differs",
                "8:1"},
        Attempt{"StopsEarly",
                &kSquare,
                lines({"p(1)", "f(100)", "r(90)", "f(100)", "r(90)", "f(100)"}),
                {},
                "differs",
                ""},
        Attempt{"GoesOn", &kSquare, kSquare + lines({"l(90)", "f(50)"}), {}, "differs", "10:1"},
        Attempt{"OnePixelBeyondTheTolerance", &kLine, lines({"p(1)", "f(101)"}), {}, "differs", "2:1"},
        Attempt{"OnePixelWithinTheTolerance",
                &kLine,
                lines({"p(1)", "f(101)"}),
                {"--tolerance", "1"},
                "close",
                "2:1"}));

// The same scratch directory for tests that need no table row.
class Grade : public ::testing::Test {
protected:
    test_support::ScratchDir scratch_;
};

// Good attempts stand first and last by name, so the output shows that grading goes on past the
// ones that fail.
TEST_F(Grade, GradesTheRestWhenAttemptsCannotBeRead)
{
    namespace fs = std::filesystem;
    fs::create_directory("class");
    write_file("class/target.txt", kSquare);
    write_file("class/a-good.txt", kSquare);
    // The length is given because a plain literal would end at the NUL: 4 characters, the NUL and
    // 6 more make 11.
    write_file("class/b-nul.txt", std::string("p(1)\0f(100)", 11));
    // One byte more than 16 << 20 = 16777216. Rounded to one decimal, the size still reads 16.0 MB
    // in the message.
    write_file("class/c-big.txt", std::string((16 << 20) + 1, ' '));
    fs::create_directory("class/d-folder.txt");
    write_file("class/e-no-rights.txt", kSquare);
    fs::permissions("class/e-no-rights.txt", fs::perms::none);
    write_file("class/f-good.txt", kSquare);
    // Comes after the files are made and the rights taken away, as the unprivileged run needs them
    // in place. A non-empty result is the reason why the handover cannot be done here, and the
    // test is skipped with it.
    const std::string unusable = test_support::hand_over_to_unprivileged_user(".");
    if (!unusable.empty()) GTEST_SKIP() << unusable;
    const RenderOutcome outcome
        = run_grade({"class/target.txt", "class", "missing.txt"}, test_support::RunAs::kUnprivilegedUser);
    // Failed attempts alone give status 1; the attempts that could be read all match the target.
    EXPECT_EQ(outcome.exit_code, 1);
    EXPECT_EQ(
        outcome.out,
        "class/a-good.txt: same picture\n"
        "class/b-nul.txt: failed: class/b-nul.txt is not a text file: it holds NUL bytes\n"
        "class/c-big.txt: failed: class/c-big.txt is 16.0 MB: command files of up to 16.0 MB are drawn\n"
        "class/d-folder.txt: failed: class/d-folder.txt is a folder, not a command file\n"
        "class/e-no-rights.txt: failed: Cannot open file class/e-no-rights.txt: Permission denied\n"
        "class/f-good.txt: same picture\n"
        "missing.txt: failed: Cannot open file missing.txt: No such file or directory\n");
    // Failures are reported among the verdicts on standard output, not as errors of the program.
    EXPECT_EQ(outcome.err, "");
}

TEST_F(Grade, TakesAFoldersTextFilesInOrderButNotTheTargetsOrTheReportsOrThoseInFoldersWithin)
{
    namespace fs = std::filesystem;
    fs::create_directories("class/inner");
    write_file("class/target.txt", kSquare);
    write_file("class/zoe.txt", kSquare);
    write_file("class/Anna.txt", kSquare);
    write_file("class/bob.txt", kSquare);
    write_file("class/notes.md", "no attempt");
    write_file("class/inner/deep.txt", kSquare);
    // Made beforehand and named like an attempt. A folder of that kind is otherwise reported as
    // failed, as d-folder.txt is in the test above, so its absence from the output shows that the
    // report's folder is passed over.
    fs::create_directory("class/report.txt");
    // The trailing slash must not be doubled in the names printed below.
    const RenderOutcome outcome = run_grade({"--report", "class/report.txt", "class/target.txt", "class/"});
    EXPECT_EQ(outcome.exit_code, 0) << outcome.err;
    EXPECT_EQ(outcome.out,
              "class/Anna.txt: same picture\nclass/bob.txt: same picture\nclass/zoe.txt: same picture\n");
}

TEST_F(Grade, ExitsWithTwoForAWrongCommandLineOrATargetItCannotDraw)
{
    write_file("a.txt", kSquare);
    // The length of 1 keeps the NUL; without it the string, and so the file, would be empty.
    write_file("nul.txt", std::string("\0", 1));
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    // A single file is taken as the target, so the first row lacks an attempt and the second, with
    // no arguments, lacks the target.
    for (const Case& c : std::vector<Case>{
             {{"a.txt"}, "zelva-grade: no attempt given\n"},
             {{}, "zelva-grade: no target given\n"},
             {{"--frobnicate", "a.txt", "a.txt"}, "zelva-grade: unknown option --frobnicate\n"},
             {{"--tolerance", "-1", "a.txt", "a.txt"}, "zelva-grade: --tolerance: -1 is not in 0..490000\n"},
             {{"--move-limit", "ten", "a.txt", "a.txt"},
              "zelva-grade: --move-limit: ten is not a whole decimal number\n"},
             {{"--report=", "a.txt", "a.txt"}, "zelva-grade: --report: no value given\n"},
             {{"--help=yes"}, "zelva-grade: --help: takes no value\n"},
             {{"missing.txt", "a.txt"},
              "zelva-grade: the target: Cannot open file missing.txt: No such file or directory\n"},
             {{"nul.txt", "a.txt"},
              "zelva-grade: the target: nul.txt is not a text file: it holds NUL bytes\n"},
         }) {
        const RenderOutcome outcome = run_grade(c.arguments);
        EXPECT_EQ(outcome.exit_code, 2) << c.error;
        // Compares the beginning, so text after the first message does not matter here.
        EXPECT_TRUE(outcome.err.starts_with(c.error)) << outcome.err;
        EXPECT_EQ(outcome.out, "");
    }
    // A target that can be read but not drawn: its work file has nowhere to go.
    const RenderOutcome outcome = test_support::run_program(
        "/usr/bin/env", {"TMPDIR=/nonexistent-zelva", ZELVA_GRADE, "a.txt", "a.txt"});
    // `env` sets TMPDIR for this one run and then becomes the grader, so the status seen is the
    // grader's own.
    EXPECT_EQ(outcome.exit_code, 2);
    EXPECT_EQ(outcome.err,
              "zelva-grade: the target: Cannot create a temporary file in /nonexistent-zelva: No such file "
              "or directory\n");
}

TEST_F(Grade, MoveLimitStopsBothRuns)
{
    // With two moves each, the side a pixel short is never drawn.
    write_file("target.txt", kSquare);
    write_file("a.txt", lines({"p(1)", "f(100)", "r(90)", "f(100)", "r(90)", "f(99)"}));
    // The limit has to hold for the target as well: if its four sides were drawn in full, an
    // attempt stopped after two would differ.
    EXPECT_EQ(run_grade({"--move-limit", "2", "target.txt", "a.txt"}).out, "a.txt: same picture\n");
    // The third move is now drawn, ending at (100, 0) in the target and at (100, -1) in the
    // attempt.
    EXPECT_EQ(run_grade({"--move-limit", "3", "target.txt", "a.txt"}).exit_code, 1);
}

TEST_F(Grade, HelpNamesEveryOption)
{
    const RenderOutcome outcome = run_grade({"--help"});
    EXPECT_EQ(outcome.exit_code, 0);
    for (const char* option : {"--move-limit", "--tolerance", "--report", "--help", "--version"})
        EXPECT_NE(outcome.out.find(option), std::string::npos) << option;
    // Compares the name alone, so a new version number does not break the test.
    EXPECT_TRUE(run_grade({"--version"}).out.starts_with("zelva-grade "));
}

}  // namespace
}  // namespace zelva::grade

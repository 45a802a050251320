// zelva-render --check: the exact warnings for command files with known
// mistakes, and that checking changes nothing about the run.

#include "support/named_case.h"
#include "support/render_process.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace zelva::render {
namespace {

using test_support::PrintTo;
using test_support::read_file;
using test_support::write_file;

// Runs the renderer as a child process with --check on command files whose mistakes are known, and
// compares its whole standard error with the text expected. Rows of input bytes, options and
// expected lines all go through one parameterized body, which puts the file's name before each
// expected line. The plain tests use the same fixture to compare a run with and without --check,
// to go through the example files and to ask for a file that does not exist. The fixture makes a
// fresh scratch folder the current directory first, so the bare names used here mean the same file
// to the test and to the child.
class Check : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for every test and every table row, so none sees another's
    // c.txt, work file or pictures. The current directory belongs to the whole process and the
    // child inherits it. It is set back before the folder is removed, because ScratchDir's
    // destructor body runs before its folder member goes.
    test_support::ScratchDir scratch_;
};

// One table row, filled in member order by the braces in the tables below. A row with no options
// still needs its {} so that the warnings land in the last member.
struct Mistake {
    // Becomes the last part of the test's name through the lambda at the end of each table, so it
    // may hold only letters, digits and underscores and must be unique within its table.
    const char* name;
    // Written to disk byte for byte. A hex escape in a literal takes in every hex digit that
    // follows it, which is why a row with an f right after \x1A splits the literal there.
    std::string command_file;
    // Placed between --check and the file name. An option and its value are two separate elements,
    // as in "--move-limit", "2".
    std::vector<std::string> options;
    // The order of the lines counts as well as their text, and it is not always the order of
    // positions: a finding at 1:1 may stand after one at 2:1. Every line, the last included, must
    // end in a line feed, because the test body steps from one line feed to the next. An empty
    // string means that standard error must stay empty.
    std::string warnings;  // each line without the leading "c.txt:"
};

// The fixture already is a ::testing::Test, so only the parameter interface is added, and each row
// runs in a scratch folder of its own. Each row is also a test of its own, so one that fails does
// not keep the others from running.
class CheckTable : public Check, public ::testing::WithParamInterface<Mistake> {};

// A run that moves with an invisible pen and never draws is told so at its
// first forward move, after the findings about how it ended.
std::string nothing_drawn_at(const std::string& place)
{
    // The place is "line:column" without the file name, which the test body adds. The line feed at
    // the end lets a row join the result to other lines on either side: nothing_drawn_at("2:1")
    // starts with "2:1: warning: nothing is drawn" and is one complete line.
    return place
        + ": warning: nothing is drawn: the pen is invisible until p(n) with n above 0; write p(1) before "
          "this "
          "move\n";
}

// The expected positions are counted by hand in the raw bytes: line feeds
// start lines, and every other byte (CR, TAB and Ctrl-Z included) is a column.
TEST_P(CheckTable, GivesExactlyTheseWarnings)
{
    // Goes into the scratch folder, the current directory by now. The file is opened in binary
    // mode, so carriage returns and Ctrl-Z reach the renderer unchanged and the columns counted in
    // the row hold.
    write_file("c.txt", GetParam().command_file);
    // A copy, since GetParam() gives a const reference and the list is added to at both ends.
    std::vector<std::string> arguments = GetParam().options;
    // With the options {"--move-limit", "2"} the words become --check --move-limit 2 c.txt: the
    // option stays next to its value and the file name comes last.
    arguments.insert(arguments.begin(), "--check");
    arguments.push_back("c.txt");
    const test_support::RenderOutcome outcome = test_support::run_render(arguments);
    // Mistakes in a command file are warnings and not errors, so even a file in which no word is a
    // command must end with 0. A mismatch here does not stop the test, so the comparison of the
    // warnings below still runs and shows what was printed.
    EXPECT_EQ(outcome.exit_code, 0);
    std::string expected;
    // The header has no step of its own; the body moves start to just after the line feed it
    // found. For the row SignWithoutDigits the text is 69 bytes long with its line feed at index
    // 68: one line of 69 bytes is copied, start becomes 69 and the loop ends. An empty text never
    // enters the loop.
    for (size_t start = 0; start < GetParam().warnings.size();) {
        const size_t end = GetParam().warnings.find('\n', start);
        // The + 1 takes the line feed along, so the lines stay separate in the joined text.
        expected += "c.txt:" + GetParam().warnings.substr(start, end - start + 1);
        start = end + 1;
    }
    // Compares the whole stream and not just the lines wanted, so a warning too many, a missing
    // one or two in the wrong order all fail.
    EXPECT_EQ(outcome.err, expected);
}

// Lines and columns count from 1. In ExtraNumberReadAsWord, "f(10,-20)" has its minus sign at
// column 6, hence 1:6, and the lone ")" after the line feed is 2:1. In the 64 KiB row the 4 bytes
// of f(1) and 65531 blanks come before the Ctrl-Z, which makes it column 65536. Wrapped numbers
// are what remains modulo 2^32: 0x100000005 is 4294967301, and less 4294967296 that is 5. The
// lambda names each test after its row, so a new row needs a name not yet used in its table.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckTable,
    ::testing::Values(
        Mistake{"NoMistake", "p(1) c(0,0,255)\n\tf(0x10) r(07)\n", {}, ""},
        Mistake{"WordThatIsNoCommand",
                "p(1)\n  go(5) f(2)",
                {},
                "2:3: warning: \"go\" is no command: the word is skipped\n"
                "2:6: warning: number \"5\" stands where a command should: it is read as a word and skipped\n"
                "2:9: warning: never read: the command count (3) is used up before this word; "
                "2 of the 3 words read were no command\n"},
        Mistake{
            "ExtraNumberReadAsWord",
            "f(10,-20)\n)",
            {},
            "1:6: warning: number \"-20\" stands where a command should: it is read as a word and skipped\n"
            "2:1: warning: extra \")\": it closes no command, but counts as one\n"
                + nothing_drawn_at("1:1")},
        Mistake{"ColumnsCountCarriageReturnsAndTabs",
                "p(2)\r\n\t\r x(1)",
                {},
                "2:4: warning: \"x\" is no command: the word is skipped\n"
                "2:6: warning: never read: the command count (2) is used up before this word; "
                "1 of the 2 words read was no command\n"},
        Mistake{"FailedReadTakesThePreviousArgument",
                "f(7)\nr()",
                {},
                "2:1: warning: \"r\" finds no number: it takes the previous argument, 7\n"
                    + nothing_drawn_at("1:1")},
        Mistake{"SignWithoutDigits",
                "p(-)",
                {},
                "1:1: warning: \"p\" finds no number: it takes the previous argument, 0\n"},
        Mistake{"ColourReadsThatFailKeepRedAndGreenButNotBlue",
                "c(1,2,3) c(x)",
                {},
                "1:10: warning: \"c\" finds no red value: red stays 1\n"
                "1:10: warning: \"c\" finds no green value: green stays 2\n"
                "1:10: warning: \"c\" finds no blue value: blue is 0\n"
                "1:12: warning: never read: the command count (2) is used up before this word; "
                "every word read was a command\n"},
        // Commas are only blanks: "c(,-1,256)" reads red -1 and green 256, and
        // the failed blue read is reported first, at its "c".
        Mistake{"FailedReadReportedAtItsCommandBeforeItsNumbers",
                "c(,-1,256)",
                {},
                "1:1: warning: \"c\" finds no blue value: blue is 0\n"
                "1:4: warning: red -1 is clamped to 0\n"
                "1:7: warning: green 256 is clamped to 255\n"},
        Mistake{"NumbersBeyond32Bits",
                "f(2147483648) f(-2147483648) f(0x100000005) l(-4294967295)",
                {},
                "1:3: warning: number 2147483648 does not fit in 32 bits: it wraps to -2147483648\n"
                "1:32: warning: number 4294967301 does not fit in 32 bits: it wraps to 5\n"
                "1:47: warning: number -4294967295 does not fit in 32 bits: it wraps to 1\n"
                    + nothing_drawn_at("1:1")},
        Mistake{"WrappedComponentIsAlsoClamped",
                "c(4294967296300)",
                {},
                "1:1: warning: \"c\" finds no green value: green stays 0\n"
                "1:1: warning: \"c\" finds no blue value: blue is 0\n"
                "1:3: warning: number 4294967296300 does not fit in 32 bits: it wraps to 300, "
                "and red 300 is clamped to 255\n"},
        // Nineteen nines exceed (2^64 - 1) / 10: the read stops after the
        // twentieth digit and "123" is left for the next read.
        Mistake{
            "OverflowRuleLeavesTheLastDigits",
            "f(99999999999999999999123))",
            {},
            "1:3: warning: number too long for 64 bits: it reads as -1 and its remaining digits are read "
            "next\n"
            "1:23: warning: number \"123\" stands where a command should: it is read as a word and skipped\n"
            "1:27: warning: extra \")\": it closes no command, but counts as one\n"
                + nothing_drawn_at("1:1")},
        // 1844674407370955161 × 10 still fits, but + 6 is 2^64, which wraps to
        // 0; the last digit then makes 6.
        Mistake{"DigitThatCarriesOutOf64Bits",
                "f(184467440737095516166)",
                {},
                "1:3: warning: number too long for 64 bits: its digits wrap around and it reads as 6\n"
                    + nothing_drawn_at("1:1")},
        Mistake{"OverflowAfterMinusReadsZero",
                "f(1) f(-99999999999999999999)",
                {},
                "1:8: warning: number too long for 64 bits: it reads as 0 and its remaining digits are read "
                "next\n"
                    + nothing_drawn_at("1:1")},
        Mistake{"MissingCloserLeavesTheLastCommandUnread",
                "p(1)f(10)\nf(20",
                {},
                "2:1: warning: never read: the command count (2) is used up before this word; "
                "every word read was a command\n"
                "2:5: warning: a \")\" seems to be missing after f(20\n"},
        Mistake{"MoveLimitEndsTheRunBeforeACommand",
                "f(1)f(2)\n r(3)",
                {"--move-limit", "2"},
                "2:2: warning: not run: the move limit (2) ends the run before this command\n"
                    + nothing_drawn_at("1:1")},
        Mistake{"MoveLimitAtTheLastCommandSaysNothing", "p(1)f(1)f(2)", {"--move-limit", "2"}, ""},
        // Both end the run before "x"; the move limit is tested first.
        Mistake{"MoveLimitAndCommandCountEndTogether",
                "f(1)f(2)x",
                {"--move-limit", "2"},
                "1:9: warning: not run: the move limit (2) ends the run before this command\n"
                    + nothing_drawn_at("1:1")},
        Mistake{"ExtraCloserRepeatsTheLastCommandOnce",
                "f(10))\n",
                {},
                "1:6: warning: extra \")\": it closes no command, but counts as one\n"
                "2:1: warning: the input ends after 1 word, but the command count is 2: "
                "the last word \"f\" is taken again once\n"
                    + nothing_drawn_at("1:1")},
        Mistake{"ClosersWithoutWords",
                "))",
                {},
                "1:1: warning: 2 extra \")\" in a row: they close no command, but each counts as one\n"
                "1:3: warning: the input has no word, but the command count is 2\n"},
        Mistake{"CtrlZWithBytesAfterIt",
                "f(1)\r\n\x1A\r\n",
                {},
                nothing_drawn_at("1:1")
                    + "2:1: warning: Ctrl-Z ends the input here: the bytes after it are not read\n"},
        Mistake{"CtrlZAtTheVeryEndSaysNothing", "p(1)f(1)\x1A", {}, ""},
        // The Ctrl-Z is the last byte of the first 64 KiB: the bytes after it
        // come in the next read of the file.
        Mistake{"CtrlZAtTheEndOf64KiBWithBytesAfterIt",
                "f(1)" + std::string(65531, ' ')
                    + "\x1A"
                      "f(2)",
                {},
                nothing_drawn_at("1:1")
                    + "1:65536: warning: Ctrl-Z ends the input here: the bytes after it are not read\n"},
        Mistake{"RepeatAndCtrlZShareThePosition",
                "f(1)) \x1Ax",
                {},
                "1:5: warning: extra \")\": it closes no command, but counts as one\n"
                "1:7: warning: the input ends after 1 word, but the command count is 2: "
                "the last word \"f\" is taken again once\n"
                    + nothing_drawn_at("1:1")
                    + "1:7: warning: Ctrl-Z ends the input here: the bytes after it are not read\n"},
        Mistake{"LongWordIsShownCutAndOddBytesEscaped",
                std::string("\x01xyzzy\"abcdefghijklmnopqrstuvwxyz(1)", 36),
                {},
                "1:1: warning: \"\\x01xyzzy\\x22abcdefghijklmnopq...\" is no command: the word is skipped\n"
                "1:35: warning: never read: the command count (1) is used up before this word; "
                "1 of the 1 words read was no command\n"},
        // The ")" at column 17 closes no command; its consequence shows at
        // the end of the file.
        Mistake{"StrayCloserIsPointedAt",
                "p(2) f(10) r(90)) f(10)",
                {},
                "1:17: warning: extra \")\": it closes no command, but counts as one\n"
                "1:24: warning: the input ends after 4 words, but the command count is 5: "
                "the last word \"f\" is taken again once\n"},
        Mistake{"StrayCloserBeforeTheFirstCommand",
                ")f(10)",
                {},
                "1:1: warning: extra \")\": it closes no command, but counts as one\n"
                "1:7: warning: the input ends after 1 word, but the command count is 2: "
                "the last word \"f\" is taken again once\n"
                    + nothing_drawn_at("1:2")},
        // Blanks, a line feed and a comma between them: still in a row.
        Mistake{"StrayClosersInARowAreOneWarning",
                "f(1)) )\n,)f(2)",
                {},
                "1:5: warning: 3 extra \")\" in a row: they close no command, but each counts as one\n"
                "2:7: warning: the input ends after 2 words, but the command count is 5: "
                "the last word \"f\" is taken again 3 times\n"
                    + nothing_drawn_at("1:1")},
        // The count runs out on the "2"; the ")" that let it be read is looked at too.
        Mistake{"StrayCloserAfterTheCountRunsOut",
                "f(1,2))",
                {},
                "1:5: warning: number \"2\" stands where a command should: it is read as a word and skipped\n"
                "1:7: warning: extra \")\": it closes no command, but counts as one\n"
                    + nothing_drawn_at("1:1")},
        Mistake{"FractionRestNeverRead",
                "f(1.5)",
                {},
                "1:3: warning: \"1.5\" is not a whole number: \"f\" reads 1, and the rest \".5\" is never "
                "read\n"
                    + nothing_drawn_at("1:1")},
        Mistake{"FractionRestReadAsAWord",
                "p(1) f(1.5) r(90) f(10)",
                {},
                "1:8: warning: \"1.5\" is not a whole number: \"f\" reads 1, and the rest \".5\" is read as "
                "a word "
                "and skipped\n"
                "1:19: warning: never read: the command count (4) is used up before this word; "
                "1 of the 4 words read was no command\n"},
        Mistake{
            "FractionRestCutByTheMoveLimit",
            "f(1.5)f(2)",
            {"--move-limit", "1"},
            "1:3: warning: \"1.5\" is not a whole number: \"f\" reads 1, and the rest \".5\" is never read: "
            "the move limit (1) ends the run before it\n"
                + nothing_drawn_at("1:1")},
        Mistake{"EightAfterALeadingZero",
                "p(1)f(08)r(90)f(5)",
                {},
                "1:7: warning: \"08\" is not an octal number (it starts with 0): \"f\" reads 0, and the rest "
                "\"8\" "
                "is read as a word and skipped\n"
                "1:15: warning: never read: the command count (4) is used up before this word; "
                "1 of the 4 words read was no command\n"},
        Mistake{"LetterBeyondFInAHexadecimalNumber",
                "f(0x1G)",
                {},
                "1:3: warning: \"0x1G\" is not a hexadecimal number: \"f\" reads 1, and the rest \"G\" "
                "is never read\n"
                    + nothing_drawn_at("1:1")},
        // The missing ")" after 100 lets "r" be read as the next command.
        Mistake{"MissingCloserBeforeTheNextCommand",
                "p(1)f(100r(90)f(50)",
                {},
                "1:7: warning: \"100r\" is not a whole number: \"f\" reads 100, and the rest \"r\" is read "
                "as the "
                "next command\n"
                "1:10: warning: a \")\" seems to be missing after f(100\n"
                "1:15: warning: never read: the command count (3) is used up before this word; "
                "every word read was a command\n"},
        Mistake{
            "ColourRestReadAsTheNextPart",
            "c(1-2,3)",
            {},
            "1:3: warning: \"1-2\" is not a whole number: \"c\" reads red 1, and the rest \"-2\" is read as "
            "green\n"
            "1:4: warning: green -2 is clamped to 0\n"}),
    [](const auto& info) { return info.param.name; });

// What a learner meets first, each with the finding that names the slip
// and its fix, on its own line beside the exact account of the reads; and
// files like them that are right, which get none.
INSTANTIATE_TEST_SUITE_P(
    LearnerSlips, CheckTable,
    ::testing::Values(
        Mistake{"MovesButNeverMakesThePenVisible",
                "f(100) r(90) f(100) r(90) f(100)",
                {},
                nothing_drawn_at("1:1")},
        // The pen is made visible only after the moves, or hidden again
        // before them: nothing is drawn either way.
        Mistake{"PenMadeVisibleOnlyAfterTheMoves", "r(90)\nf(100)\np(1)", {}, nothing_drawn_at("2:1")},
        Mistake{"PenHiddenAgainBeforeTheMoves", "p(2) p(0) f(10) f(20)", {}, nothing_drawn_at("1:11")},
        Mistake{"MovesWithAnInvisiblePenOnPurposeThenDraws", "p(0) f(50) r(90) p(2) f(50)", {}, ""},
        Mistake{"NumbersWithoutParenthesesOnLinesOfTheirOwn",
                "p(1)\nf 100\nr 90\nf 100\n",
                {},
                "2:1: warning: never read: the command count (1) is used up before this word; "
                "every word read was a command\n"
                "2:1: warning: a command's number goes in parentheses: f(100)\n"
                "3:1: warning: a command's number goes in parentheses: r(90)\n"
                "4:1: warning: a command's number goes in parentheses: f(100)\n"},
        // The blanks go: "forward100right" is the command "f" reading the 90,
        // and "c255" reads the two 0s as red and green.
        Mistake{"NumberWithoutParenthesesBeforeACommand",
                "p(1)\nforward 100\nright(90) c 255, 0, 0)",
                {},
                "2:1: warning: a command's number goes in parentheses: forward(100)\n"
                "3:11: warning: \"c\" finds no blue value: blue is 0\n"
                "3:11: warning: a command's numbers go in parentheses, separated by commas: c(r,g,b)\n"},
        Mistake{"CommaWhereTheCloserGoes",
                "p(1) f(100, r(-90) f(100)",
                {},
                "1:11: warning: a \")\" seems to be missing after f(100\n"
                "1:20: warning: never read: the command count (3) is used up before this word; "
                "every word read was a command\n"},
        Mistake{"CloserMissingAtTheEndOfALine",
                "f(100\nf(10)",
                {},
                "1:3: warning: \"100f\" is not a whole number: \"f\" reads 100, and the rest \"f\" is never "
                "read\n"
                "1:6: warning: a \")\" seems to be missing after f(100\n"
                    + nothing_drawn_at("1:1")},
        Mistake{"CloserMissingAfterTheLastCommand",
                "p(1) c(255,0,0\n\n",
                {},
                "1:6: warning: never read: the command count (1) is used up before this word; "
                "every word read was a command\n"
                "1:15: warning: a \")\" seems to be missing after c(255,0,0\n"},
        Mistake{
            "ByteOrderMark",
            "\xEF\xBB\xBFp(1) f(100)",
            {},
            "1:1: warning: \"\\xEF\\xBB\\xBFp\" is no command: the word is skipped\n"
            "1:1: warning: the file starts with a byte-order mark (the bytes EF BB BF), which the run reads "
            "as part of the first word: save the file as UTF-8 without a byte-order mark\n"
            "1:6: warning: number \"1\" stands where a command should: it is read as a word and skipped\n"
            "1:9: warning: never read: the command count (2) is used up before this word; "
            "2 of the 2 words read were no command\n"},
        Mistake{
            "CapitalLetters",
            "p(1) F(100) R(90)",
            {},
            "1:6: warning: \"F\" is no command: the word is skipped\n"
            "1:6: warning: commands are lower-case letters: f, not F\n"
            "1:8: warning: number \"100\" stands where a command should: it is read as a word and skipped\n"
            "1:13: warning: never read: the command count (3) is used up before this word; "
            "2 of the 3 words read were no command\n"
            "1:13: warning: commands are lower-case letters: r, not R\n"},
        Mistake{"LeadingZeroMakesANumberOctal",
                "p(1) f(050) c(0377,-010,00)",
                {},
                "1:8: note: a leading 0 makes a number octal: 050 is 40, not 50\n"
                "1:15: note: a leading 0 makes a number octal: 0377 is 255, not 377\n"
                "1:20: warning: green -8 is clamped to 0\n"
                "1:20: note: a leading 0 makes a number octal: -010 is -8, not -10\n"},
        // Their value is the same in both bases.
        Mistake{"LoneZeroAndOneOctalDigit", "p(1) f(0) f(00) f(07) f(-0) f(0x50) f(+7)", {}, ""},
        Mistake{
            "LetterOutsideAscii",
            "\xC5\xBE(10)",
            {},
            "1:1: warning: \"\\xC5\\xBE\" is no command: the word is skipped\n"
            "1:1: warning: \"\xC5\xBE\" (U+017E) is no command: commands are the lower-case letters l, r, p, "
            "f and c\n"
            "1:4: warning: never read: the command count (1) is used up before this word; "
            "1 of the 1 words read was no command\n"},
        Mistake{"FullwidthDigits",
                "p(1) f(\xEF\xBC\x91\xEF\xBC\x90\xEF\xBC\x90)",
                {},
                "1:6: warning: \"f\" finds no number: it takes the previous argument, 1\n"
                "1:8: warning: never read: the command count (2) is used up before this word; "
                "every word read was a command\n"
                "1:8: warning: \"\xEF\xBC\x91\xEF\xBC\x90\xEF\xBC\x90\" holds look-alikes: U+FF11 FULLWIDTH "
                "DIGIT "
                "ONE is not the digit 1, U+FF10 FULLWIDTH DIGIT ZERO is not the digit 0; write 100\n"}),
    [](const auto& info) { return info.param.name; });

// The run, its trace and its work file are those of the same run without
// --check, mistakes and all.
TEST_F(Check, ChangesNothingAboutTheRun)
{
    // Gathers several kinds of mistake in one file: a red value above 255, a colour part that is
    // no number, a second number for f, a number beyond 32 bits (4294967386 - 4294967296 = 90), an
    // extra ")" and bytes behind a Ctrl-Z. The literal is split after \x1A because the f that
    // follows is a hex digit and would become part of the escape.
    write_file("c.txt",
               "p(3) c(300,x) f(10,20)\r\nr(4294967386) f(50)) zz\x1A"
               "f(9)");
    // The run to compare with. Both runs get the same input, trace option and work file name; they
    // differ only in --check and in the name of the picture.
    const auto plain
        = test_support::run_render({"--trace", "--work-file", "data.txt", "--output", "plain.bmp", "c.txt"});
    // Must be read before the second run, which is given the same work file name. Read afterwards,
    // the file would only be compared with itself.
    const std::string plain_work = read_file("data.txt");
    // The picture gets a name of its own so that both are still on disk for the comparison at the
    // end.
    const auto checked = test_support::run_render(
        {"--check", "--trace", "--work-file", "data.txt", "--output", "checked.bmp", "c.txt"});
    // The two codes are held against each other and not against 0. A run that wrote no work file
    // or picture still fails the test, because read_file throws on a file it cannot open.
    EXPECT_EQ(checked.exit_code, plain.exit_code);
    EXPECT_EQ(checked.out, plain.out);
    EXPECT_EQ(read_file("data.txt"), plain_work);
    EXPECT_EQ(read_file("checked.bmp"), read_file("plain.bmp"));
    // The one result that has to differ. Without it the test would also pass if --check were
    // accepted and did nothing, since every other line asks for equality.
    EXPECT_NE(checked.err, "");
}

// every_command.txt writes its numbers in octal on purpose; the notes say
// what each is (octal 310 is 3 x 64 + 8 = 200, octal 12 is 10).
std::string octal_notes(const std::filesystem::path& example)
{
    // The positions are worked out from the example's own bytes, so lines may be added to it or
    // moved without a change here. An octal number in any other spelling than the two below needs
    // a pair of its own.
    const std::string text = read_file(example.string());
    std::string notes;
    std::size_t line = 1;
    // The line number goes up in the header while start is moved at the end of the body, so both
    // advance once per line, empty lines included.
    for (std::size_t start = 0; start < text.size(); ++line) {
        // A last line without a line feed makes find return npos; the smaller value, the text's
        // size, then serves as its end.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        // Collected for one line at a time, because the search below goes spelling by spelling and
        // so does not meet the numbers from left to right.
        std::vector<std::pair<std::size_t, std::string>> found;
        // Only the first element has to name std::pair; it settles the type for the braces after
        // it. Neither spelling contains the other, so no number is noted twice.
        for (const auto& [written, note] :
             {std::pair{"-012", "-012 is -10, not -12"}, {"0310", "0310 is 200, not 310"}}) {
            // The search runs through the whole text, but a hit at or past the line's end stops
            // the loop and is found again when its own line comes up. npos is larger than any end,
            // so finding nothing stops it too. The match is on plain text, so the example may hold
            // these spellings only as whole numbers. Columns start at 1: a hit at start itself is
            // column 1.
            for (std::size_t at = text.find(written, start); at < end; at = text.find(written, at + 1))
                found.emplace_back(at - start + 1, note);
        }
        // Pairs compare by their first member first, so this puts the notes in column order. With
        // -012 at column 20 and 0310 at column 5, the search finds column 20 first and the sort
        // puts column 5 before it.
        std::sort(found.begin(), found.end());
        for (const auto& [column, note] : found) {
            // The prefix is the example's path exactly as the test hands it to the renderer, not
            // just the file's name.
            notes += example.string() + ":" + std::to_string(line) + ":" + std::to_string(column)
                + ": note: a leading 0 makes a number octal: " + note + "\n";
        }
        // Steps over the line feed. After a last line without one, start is one past the size,
        // which ends the outer loop just as well.
        start = end + 1;
    }
    return notes;
}

// The examples are right: none gives a warning, and only every_command.txt
// a note, one for each of its octal numbers.
TEST_F(Check, ExamplesHaveNoMistakes)
{
    // The fixture has already changed the current directory, so ZELVA_EXAMPLES has to be an
    // absolute path. If the folder cannot be opened, the iterator throws and the test fails
    // instead of passing with nothing checked.
    for (const auto& entry : std::filesystem::directory_iterator(ZELVA_EXAMPLES)) {
        // Files with another extension are not handed to the renderer as command files.
        if (entry.path().extension() != ".txt") continue;
        // Uses the same path string that octal_notes puts before its notes, so the two texts can
        // be compared as they are.
        const auto outcome = test_support::run_render({"--check", entry.path().string()});
        EXPECT_EQ(outcome.exit_code, 0) << entry.path();
        const bool octal = entry.path().filename() == "every_command.txt";
        // For every other example the expected text is empty, so a mere note fails it as well as a
        // warning. The loop goes on after a failure, and the path streamed behind tells which
        // example it was.
        EXPECT_EQ(outcome.err, octal ? octal_notes(entry.path()) : "") << entry.path();
    }
}

// Holds the renderer to a fixed message and exit code when --check is given, without a second run
// to compare with. The scratch folder is new and nothing is written to it, so missing.txt cannot
// be there.
TEST_F(Check, ErrorsOfTheRunAreReportedAsWithoutCheck)
{
    const auto outcome = test_support::run_render({"--check", "missing.txt"});
    // An ordinary error exit. A child that did not exit normally would show up as -1 in the
    // outcome instead.
    EXPECT_EQ(outcome.exit_code, 1);
    // The error has to be the only line: no warning about an input that was never read may come
    // before or after it.
    EXPECT_EQ(outcome.err, "zelva-render: Cannot open file missing.txt: No such file or directory\n");
}

}  // namespace
}  // namespace zelva::render

// The command file's check as a library: where the renderer cannot take it.

#include "support/recording_canvas.h"
#include "support/scratch_dir.h"
#include "turtle/command_file_check.h"
#include "turtle/run.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <tuple>
#include <vector>

namespace zelva::turtle {
namespace {

using test_support::read_file;
using test_support::write_file;

// zelva-render refuses a work file that is the command file, but the run
// takes one, as the window's does: normalization replaces the command file
// only once it has read it whole, and the positions still come from the
// bytes it read.
TEST(CommandFileCheck, CommandFileThatIsTheWorkFile)
{
    // Declared first so that it is destroyed last, after the check and the run that work on files
    // in it.
    const test_support::ScratchDir scratch;
    write_file("data.txt", "p(1)\n  q(2)");
    RunRequest request;
    request.command_file = "data.txt";
    request.work_file = "data.txt";
    // The file has two commands, far below 1000, so the command count ends this run and not the
    // limit.
    request.move_limit = [] { return 1000; };
    test_support::RecordingCanvas canvas;
    std::vector<std::tuple<std::uint64_t, std::uint64_t, std::string>> found;

    CommandFileCheck check(request.command_file, [&](const Diagnostic& diagnostic) {
        found.emplace_back(diagnostic.line, diagnostic.column, diagnostic.text);
    });
    // Joins the check to the run: the request has to carry the check's reads before the Run is
    // built from it, or the run would go on without the check.
    request.reads = check.reads();
    turtle::Run run(request, canvas);
    run.run_to_end();
    // What is never read depends on where the run stopped, so finish() comes after run_to_end(),
    // and the findings are compared after both.
    check.finish();

    // The line feed and the blanks are gone and each closer has become CR LF, so the command file
    // really was replaced under its own name.
    EXPECT_EQ(read_file("data.txt"), "p 1\r\nq 2\r\n");
    using Found = decltype(found)::value_type;
    // Two closers give a command count of 2. The p takes the first turn, q uses up the second as a
    // skipped word, and its 2 is left over. Columns 3 and 5 are those of the bytes first written;
    // in the replaced file q and 2 stand at columns 1 and 3, so positions taken from there would
    // fail.
    EXPECT_EQ(found,
              (decltype(found){
                  Found{2, 3, "\"q\" is no command: the word is skipped"},
                  Found{2, 5,
                        "never read: the command count (2) is used up before this word; "
                        "1 of the 2 words read was no command"},
              }));
}

// One expected or reported finding. Unlike the tuples of the test above it keeps the severity, so
// a note in place of a warning fails a case.
struct Found {
    std::uint64_t line = 0;
    // Counted from 1 in bytes, not characters: in "p(1) \xC5\xBE\xFF(1)" the bad word fills
    // columns 6 to 8 and the parenthesis column 9, so the unread 1 is at column 10.
    std::uint64_t column = 0;
    Severity severity = Severity::warning;
    std::string text;
    // EXPECT_EQ on two vectors of findings needs this; the vectors must also agree in length and
    // order.
    friend bool operator==(const Found&, const Found&) = default;
};

// GoogleTest finds this through the argument's namespace, so it has to stay in the namespace of
// Found. A mismatch then starts like "1:6 warning" or "1:8 note"; a severity that is not a note
// prints as a warning.
void PrintTo(const Found& found, std::ostream* out)
{
    *out << found.line << ":" << found.column << (found.severity == Severity::note ? " note " : " warning ")
         << found.text;
}

// One row of the table. The name becomes the last part of the test's name, so it must be unique
// among the rows and free of blanks and punctuation.
struct SlipCase {
    const char* name;
    // Each ")" in these bytes adds one to the command count, and a word that is no command uses up
    // one turn like a command does. That is why one stray word leaves a later word unread.
    std::string command_file;
    // The complete list, in the order of reporting. Findings may share a position, as both do at
    // 1:6 in the fullwidth row, and their order still counts.
    std::vector<Found> found;
};

// Without this GoogleTest would dump a failing row's object as bytes; the name is enough to find
// it in the table.
void PrintTo(const SlipCase& slip, std::ostream* out)
{
    *out << slip.name;
}

// Holds no state of its own; it gives the test body its row through GetParam().
class CommandFileCheckSlips : public ::testing::TestWithParam<SlipCase> {};

// The edges of the slips' findings, with every diagnostic each file gets.
TEST_P(CommandFileCheckSlips, FindsExactlyThese)
{
    const test_support::ScratchDir scratch;
    write_file("c.txt", GetParam().command_file);
    RunRequest request;
    request.command_file = "c.txt";
    request.move_limit = [] { return 1000; };
    test_support::RecordingCanvas canvas;
    std::vector<Found> found;
    // The callback appends to found by reference, so found is declared before the check and
    // outlives it. The text is copied out of the diagnostic, which is only lent for the call.
    CommandFileCheck check(request.command_file, [&](const Diagnostic& diagnostic) {
        found.push_back({diagnostic.line, diagnostic.column, diagnostic.severity, diagnostic.text});
    });
    // The same order as in the test above: reads before the Run is built, finish() once it has
    // ended.
    request.reads = check.reads();
    turtle::Run run(request, canvas);
    run.run_to_end();
    check.finish();
    // Compares whole lists, so an extra finding fails a row just as a missing one does. A row thus
    // also states which findings its file must not get.
    EXPECT_EQ(found, GetParam().found);
}

// Begins with a blank because the rows append it to the quoted word and its code point, as in
// "(U+0085) is no command: ...".
const std::string kNotALetter = " is no command: commands are the lower-case letters l, r, p, f and c";
// Expected where p() opens the file: with no argument before it the p takes 0, the pen stays
// invisible, and the f(10) after it leaves no line.
const std::string kNothingDrawn
    = "nothing is drawn: the pen is invisible until p(n) with n above 0; write p(1) before this move";
const Severity kNote = Severity::note;
const Severity kWarning = Severity::warning;

// Fullwidth parentheses add nothing to the count, so there p(1) uses up the only turn. Digits are
// read up to the first that does not fit: 0128 stops at 012, which is 8 + 2 = 10. In the last row
// p() takes the 5 of the move before it, so the pen becomes visible, and the earlier f(5) gets no
// finding. Some literals are split after a hexadecimal escape because a following f or digit would
// be taken into the escape.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandFileCheckSlips,
    ::testing::Values(
        // Bytes that are not UTF-8 (a lead without its continuation, an
        // overlong "/", a surrogate) keep only the escaped account.
        SlipCase{
            "BytesThatAreNotUtf8",
            "\xC0\xAF(1) \xED\xA0\x80(1)",
            {{1, 1, kWarning, "\"\\xC0\\xAF\" is no command: the word is skipped"},
             {1, 4, kWarning, "number \"1\" stands where a command should: it is read as a word and skipped"},
             {1, 7, kWarning,
              "never read: the command count (2) is used up before this word; 2 of the 2 words read were no "
              "command"}}},
        SlipCase{
            "CharactersBesideBytesThatAreNotUtf8",
            "p(1) \xC5\xBE\xFF(1)",
            {{1, 6, kWarning, "\"\\xC5\\xBE\\xFF\" is no command: the word is skipped"},
             {1, 6, kWarning, "\"\xC5\xBE\\xFF\" (U+017E)" + kNotALetter},
             {1, 10, kWarning,
              "never read: the command count (2) is used up before this word; 1 of the 2 words read was no "
              "command"}}},
        // A control character is valid UTF-8 but shown as its bytes.
        SlipCase{
            "ControlCharacterShownAsBytes",
            "p(1) \xC2\x85(1)",
            {{1, 6, kWarning, "\"\\xC2\\x85\" is no command: the word is skipped"},
             {1, 6, kWarning, "\"\\xC2\\x85\" (U+0085)" + kNotALetter},
             {1, 9, kWarning,
              "never read: the command count (2) is used up before this word; 1 of the 2 words read was no "
              "command"}}},
        // 24 bytes are shown: the twelfth "ž" is cut after its first byte,
        // and left out whole.
        SlipCase{
            "CharacterCutByTheShownBytes",
            "p(1) x\xC5\xBE\xC5\xBE\xC5\xBE\xC5\xBE\xC5\xBE\xC5\xBE\xC5\xBE\xC5\xBE\xC5\xBE\xC5\xBE\xC5\xBE"
            "\xC5\xBE(1)",
            {{1, 6, kWarning,
              "\"x\\xC5\\xBE\\xC5\\xBE\\xC5\\xBE\\xC5\\xBE\\xC5\\xBE\\xC5\\xBE\\xC5\\xBE\\xC5\\xBE\\xC5\\xBE"
              "\\xC5\\xBE"
              "\\xC5\\xBE\\xC5...\" is no command: the word is skipped"},
             {1, 6, kWarning,
              "\"x\xC5\xBE\xC5\xBE\xC5\xBE\xC5\xBE\xC5\xBE\xC5\xBE\xC5\xBE\xC5\xBE\xC5\xBE\xC5\xBE\xC5\xBE..."
              "\" "
              "(U+017E)"
                  + kNotALetter},
             {1, 32, kWarning,
              "never read: the command count (2) is used up before this word; 1 of the 2 words read was no "
              "command"}}},
        // A no-break space before a command hides it in a word of its own.
        SlipCase{
            "NoBreakSpaceBeforeACommand",
            "p(1)\xC2\xA0"
            "f(10)",
            {{1, 5, kWarning, "\"\\xC2\\xA0f\" is no command: the word is skipped"},
             {1, 5, kWarning,
              "\"\xC2\xA0"
              "f\" holds look-alikes: U+00A0 NO-BREAK SPACE is not a blank; write f"},
             {1, 9, kWarning,
              "never read: the command count (2) is used up before this word; 1 of the 2 words read was no "
              "command"}}},
        SlipCase{"CyrillicLetterInACommandsName",
                 "p(1) f\xD0\xBErward(10)",
                 {{1, 6, kWarning,
                   "\"f\xD0\xBErward\" holds look-alikes: U+043E CYRILLIC SMALL LETTER O is not the letter "
                   "o; write "
                   "forward"}}},
        SlipCase{
            "FullwidthParentheses",
            "p(1) f\xEF\xBC\x88"
            "10\xEF\xBC\x89",
            {{1, 6, kWarning,
              "never read: the command count (1) is used up before this word; every word read was a command"},
             {1, 6, kWarning,
              "\"f\xEF\xBC\x88"
              "10\xEF\xBC\x89\" holds look-alikes: U+FF08 FULLWIDTH LEFT PARENTHESIS is not (, "
              "U+FF09 FULLWIDTH RIGHT PARENTHESIS is not ); write f(10)"}}},
        SlipCase{
            "MinusSign",
            "p(1) f(1) l(\xE2\x88\x92"
            "90)",
            {{1, 11, kWarning, "\"l\" finds no number: it takes the previous argument, 1"},
             {1, 13, kWarning,
              "never read: the command count (3) is used up before this word; every word read was a command"},
             {1, 13, kWarning,
              "\"\xE2\x88\x92"
              "90\" holds look-alikes: U+2212 MINUS SIGN is not -; write -90"}}},
        // The pen's number alone, then a hexadecimal number whose letters
        // are no commands, then one that is no command's number at all.
        SlipCase{
            "PenWithoutParentheses",
            "p 2",
            {{1, 1, kWarning,
              "never read: the command count (0) is used up before this word; every word read was a command"},
             {1, 1, kWarning, "a command's number goes in parentheses: p(2)"}}},
        SlipCase{"HexadecimalAfterTheCommandLetter",
                 "p(1)f0x10)",
                 {{1, 5, kWarning, "\"f\" finds no number: it takes the previous argument, 1"}}},
        SlipCase{"HexadecimalNumberReadAsAWord",
                 "p(1) f(1,0x1f5)",
                 {{1, 10, kWarning,
                   "never read: the command count (2) is used up before this word; every word read was a "
                   "command"}}},
        SlipCase{"CloserMissingAfterAnOpenParenthesis",
                 "p(1) f( r(90)",
                 {{1, 6, kWarning, "\"f\" finds no number: it takes the previous argument, 1"},
                  {1, 8, kWarning, "a \")\" seems to be missing after f("},
                  {1, 9, kWarning,
                   "never read: the command count (2) is used up before this word; every word read was a "
                   "command"}}},
        SlipCase{"CloserMissingAfterANegativeNumber",
                 "p(1) f(-50 r(90)",
                 {{1, 8, kWarning,
                   "\"-50r\" is not a whole number: \"f\" reads -50, and the rest \"r\" is never read"},
                  {1, 11, kWarning, "a \")\" seems to be missing after f(-50"}}},
        // Octal: many zeros are shown short; glued digits after an octal
        // number leave it its note.
        SlipCase{"OctalNumberWithManyZeros",
                 "p(1) f(0000000000000000000000000050)",
                 {{1, 8, kNote, "a leading 0 makes a number octal: 0...050 is 40, not 50"}}},
        SlipCase{"OctalNumberWithADigitGlued",
                 "p(1) f(0128)",
                 {{1, 8, kWarning,
                   "\"0128\" is not an octal number (it starts with 0): \"f\" reads 10, and the rest \"8\" "
                   "is never "
                   "read"},
                  {1, 8, kNote, "a leading 0 makes a number octal: 012 is 10, not 12"}}},
        // A "p" without a number takes the argument before it, which may
        // make the pen visible or not.
        SlipCase{"PenWithoutANumberAtTheStart",
                 "p() f(10)",
                 {{1, 1, kWarning, "\"p\" finds no number: it takes the previous argument, 0"},
                  {1, 5, kWarning, kNothingDrawn}}},
        SlipCase{"PenWithoutANumberAfterAMove",
                 "f(5) p() f(10)",
                 {{1, 6, kWarning, "\"p\" finds no number: it takes the previous argument, 5"}}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zelva::turtle

/*
 * Runs normalization on real files and checks the bytes of the work file, the command count and
 * the errors. Most tests write a command file, pass it through one helper that normalizes it and
 * puts the result in place, and read the work file back. A table covers the translation byte by
 * byte; the tests after it cover what happens to the files around it: replacement, leftovers,
 * folders and failures. Relative names resolve in a scratch directory that each fixture holds for
 * the length of one test.
 */
#include "base/file_error.h"
#include "support/named_case.h"
#include "support/scratch_dir.h"
#include "turtle/normalize.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zelva::turtle {
namespace {

using test_support::PrintTo;
using test_support::read_file;
using test_support::write_file;

// Normalizes as a run does, the work file put in place; the command count.
std::int32_t normalize_in_place(const std::string& command_file, const std::string& work_file)
{
    // The result is only pending here: the work file's name keeps its old contents until
    // put_in_place(), which therefore has to come before a test reads the file.
    PendingWork work = normalize(command_file, work_file);
    work.put_in_place();
    return work.command_count();
}

// One row: the input bytes, the exact output bytes and the number of closers met before the input
// ends. The name also names the test, so it must be unique.
struct NormalizeCase {
    const char* name;
    std::string command_file;
    std::string work_file;
    std::int32_t count;
};

// GoogleTest builds a new fixture for each row, so no row sees the work file of another.
class Normalize : public ::testing::TestWithParam<NormalizeCase> {
protected:
    test_support::ScratchDir scratch_;
};

TEST_P(Normalize, WritesWorkFileAndCountsCommands)
{
    const NormalizeCase& c = GetParam();
    write_file("soubor.txt", c.command_file);
    EXPECT_EQ(normalize_in_place("soubor.txt", "data.txt"), c.count);
    EXPECT_EQ(read_file("data.txt"), c.work_file);
}

using namespace std::string_literals;

// Only openers and commas become blanks, so "c(255 0 0)" runs together as 25500 while "c(255,,0)"
// keeps two blanks. Closers are counted without being matched: "f((10))" gives 2. The row with a
// NUL needs the s suffix, as a plain literal would end at that byte, and its literal is split so
// that the 1 does not join the octal escape.
INSTANTIATE_TEST_SUITE_P(
    Table, Normalize,
    ::testing::Values(NormalizeCase{"CrLfLines", "f(10)\r\nl(90)\r\n", "f 10\r\nl 90\r\n", 2},
                      NormalizeCase{"BlankBetween", "f(10) l(90)", "f 10\r\nl 90\r\n", 2},
                      NormalizeCase{"LfLines", "f(10)\nl(90)\n", "f 10\r\nl 90\r\n", 2},
                      NormalizeCase{"LoneCrVanishes", "f(10)\rl(90)\r", "f 10\r\nl 90\r\n", 2},
                      NormalizeCase{"TabAndBlanksDropped", "\tc(255, 0, 128)", "c 255 0 128\r\n", 1},
                      NormalizeCase{"BlankInsideNumber", "f(1 0)", "f 10\r\n", 1},
                      NormalizeCase{"CrInsideNumber", "f(1\r0)", "f 10\r\n", 1},
                      NormalizeCase{"LineBreaksInsideParens", "f(\r\n10\r\n)", "f 10\r\n", 1},
                      NormalizeCase{"BlanksAreNoSeparators", "c(255 0 0)", "c 25500\r\n", 1},
                      NormalizeCase{"DoubleComma", "c(255,,0)", "c 255  0\r\n", 1},
                      NormalizeCase{"ExtraCloser", "f(10))", "f 10\r\n\r\n", 2},
                      NormalizeCase{"DoubleOpener", "f((10))", "f  10\r\n\r\n", 2},
                      NormalizeCase{"LeadingCloser", ")f(10)", "\r\nf 10\r\n", 2},
                      NormalizeCase{"CommaBetweenCommands", "f(10),l(90)", "f 10\r\n l 90\r\n", 2},
                      NormalizeCase{"UnclosedLastCommand", "f(10)\nl(90", "f 10\r\nl 90", 1},
                      NormalizeCase{"NoParentheses", "f10\nl90", "f10l90", 0},
                      NormalizeCase{"OtherBytesCopied", "F(10%)", "F 10%\r\n", 1},
                      NormalizeCase{"CtrlZEndsInput", "f(10)\x1Al(90)", "f 10\r\n", 1},
                      NormalizeCase{"CtrlZFirst",
                                    "\x1A"
                                    "f(10)",
                                    "", 0},
                      NormalizeCase{"OnlyLayout", " \t\r\n ", "", 0}, NormalizeCase{"Empty", "", "", 0},
                      NormalizeCase{"ByteOrderMarkCopied",
                                    "\xEF\xBB\xBF"
                                    "f(1)",
                                    "\xEF\xBB\xBF"
                                    "f 1\r\n",
                                    1},
                      NormalizeCase{"NulCopied",
                                    "f(\0"
                                    "1)"s,
                                    "f \0"
                                    "1\r\n"s,
                                    1},
                      NormalizeCase{"HighBytesCopied", "\x80\xFF(\xC3\xA9)", "\x80\xFF \xC3\xA9\r\n", 1}),
    [](const auto& info) { return info.param.name; });

class NormalizeFiles : public ::testing::Test {
protected:
    test_support::ScratchDir scratch_;
};

TEST_F(NormalizeFiles, LongerOldWorkFileIsReplacedWhole)
{
    // Far longer than the 5 bytes that replace it, so writing over the old file without cutting it
    // would leave x bytes behind.
    write_file("data.txt", std::string(10000, 'x'));
    write_file("soubor.txt", "f(1)");
    normalize_in_place("soubor.txt", "data.txt");
    EXPECT_EQ(read_file("data.txt"), "f 1\r\n");
}

TEST_F(NormalizeFiles, CommandFileThatIsTheWorkFileIsReadWhole)
{
    // The output is 11 bytes against 9 of input, so writing into this file while still reading it
    // could overwrite commands not yet read.
    write_file("data.txt", "p(1)f(10)");
    EXPECT_EQ(normalize_in_place("data.txt", "data.txt"), 2);
    EXPECT_EQ(read_file("data.txt"), "p 1\r\nf 10\r\n");
}

TEST_F(NormalizeFiles, WorkFileStaysInCurrentDirectoryWhenCommandFileIsElsewhere)
{
    std::filesystem::create_directory("sub");
    write_file("sub/cmds.txt", "f(1)");
    normalize_in_place("sub/cmds.txt", "data.txt");
    EXPECT_EQ(read_file("data.txt"), "f 1\r\n");
    // The work file's name is taken relative to the current directory, not to the command file's
    // folder.
    EXPECT_FALSE(std::filesystem::exists("sub/data.txt"));
}

TEST_F(NormalizeFiles, LeavesNoTemporaryFileBehind)
{
    write_file("soubor.txt", "f(1)");
    normalize_in_place("soubor.txt", "data.txt");
    // The second pass meets an existing work file, the first does not; neither may leave anything
    // extra.
    normalize_in_place("soubor.txt", "data.txt");
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("."))
        ++files;
    // The command file and the work file.
    EXPECT_EQ(files, 2);
}

// The banded run renames the work file beside its drawing: a run that ends
// before the rename, by an error, leaves the old work file and no other.
TEST_F(NormalizeFiles, WorkNotPutInPlaceLeavesTheOldWorkFile)
{
    write_file("data.txt", "old");
    write_file("soubor.txt", "f(1)");
    {
        PendingWork work = normalize("soubor.txt", "data.txt");
        // The count is known before the work file is in place. Leaving this block destroys the
        // pending work without put_in_place().
        EXPECT_EQ(work.command_count(), 1);
    }
    EXPECT_EQ(read_file("data.txt"), "old");
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("."))
        ++files;
    EXPECT_EQ(files, 2);
}

TEST_F(NormalizeFiles, LargeInputCrossesReadChunksIntact)
{
    std::string command_file;
    std::string expected;
    // Makes 288890 bytes of input and 258890 of output. Every number differs, so a piece lost,
    // repeated or swapped at a chunk's edge shows in the comparison.
    for (int i = 0; i < 30000; ++i) {
        command_file += "f(" + std::to_string(i) + ")\r\n";
        expected += "f " + std::to_string(i) + "\r\n";
    }
    write_file("soubor.txt", command_file);
    EXPECT_EQ(normalize_in_place("soubor.txt", "data.txt"), 30000);
    EXPECT_EQ(read_file("data.txt"), expected);
}

// A command file name that cannot be opened and the whole text of the error it must give.
struct OpenFailure {
    const char* name;
    std::string command_file;
    std::string message;
};

class NormalizeOpenFailure : public ::testing::TestWithParam<OpenFailure> {
protected:
    test_support::ScratchDir scratch_;
};

TEST_P(NormalizeOpenFailure, NamesTheFileAndLeavesWorkFileAlone)
{
    std::filesystem::create_directory("folder");
    write_file("data.txt", "old");
    try {
        normalize_in_place(GetParam().command_file, "data.txt");
        // Reached only if nothing was thrown; FAIL() also returns, so the check after the handler
        // is then skipped.
        FAIL() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.operation(), FileError::Operation::open);
        EXPECT_EQ(error.file_name(), GetParam().command_file);
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
    // A command file that fails to open must not cost the user the previous work file.
    EXPECT_EQ(read_file("data.txt"), "old");
}

// An empty name gets a message without a name in it. On Linux a folder can be opened for reading
// and only the read fails, yet the row expects an open error. The reasons are the system's own
// wording.
INSTANTIATE_TEST_SUITE_P(
    Errors, NormalizeOpenFailure,
    ::testing::Values(OpenFailure{"Missing", "missing.txt",
                                  "Cannot open file missing.txt: No such file or directory"},
                      OpenFailure{"EmptyName", "", "Cannot open file: no file name given"},
                      OpenFailure{"Folder", "folder", "Cannot open file folder: Is a directory"}),
    [](const auto& info) { return info.param.name; });

TEST_F(NormalizeFiles, WorkFileThatIsAFolderCannotBeCreated)
{
    write_file("soubor.txt", "f(1)");
    std::filesystem::create_directory("data.txt");
    try {
        normalize_in_place("soubor.txt", "data.txt");
        FAIL() << "no error";
    } catch (const FileError& error) {
        // The input is fine here, so the error has to blame the work file: create, not open.
        EXPECT_EQ(error.operation(), FileError::Operation::create);
        EXPECT_EQ(error.reason(), "Is a directory");
        EXPECT_EQ(std::string(error.what()), "Cannot create file data.txt: Is a directory");
    }
    EXPECT_TRUE(std::filesystem::is_directory("data.txt"));
}

TEST_F(NormalizeFiles, WorkFileInMissingFolderCannotBeCreated)
{
    write_file("soubor.txt", "f(1)");
    // The missing folder is not made for the work file; only the type of the error is checked.
    EXPECT_THROW(normalize_in_place("soubor.txt", "missing/data.txt"), FileError);
}

}  // namespace
}  // namespace zelva::turtle

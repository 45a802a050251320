// Runs that cannot open the command file or replace the work file, and
// saves that cannot replace the picture file: each must end with an error
// naming the file and leave every file that was there exactly as it was.

#include "folder_snapshot.h"
#include "support/named_case.h"
#include "support/render_process.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace zelva::hardening {
namespace {

namespace fs = std::filesystem;
using test_support::PrintTo;
using test_support::RenderOutcome;
using test_support::run_render;
using test_support::RunAs;
using test_support::write_file;

// A folder with a command file, a work file and a picture from earlier runs.
class RenderFailure : public ::testing::Test {
protected:
    RenderFailure()
    {
        write_file("c.txt", "p(1)f(10)");
        write_file("data.txt", "f 99\r\n");
        write_file("picture.bmp", "the picture saved before");
        fs::create_directory("folder");
    }
    // Access rights taken away by a test come back before the folder goes.
    ~RenderFailure() override
    {
        std::error_code ignored;
        fs::permissions(scratch_.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }

    test_support::ScratchDir scratch_;
};

struct FailingRun {
    const char* name;
    std::function<void()> prepare;
    std::vector<std::string> arguments;
    const char* message;
    bool access_rights = false;  // the failure comes from access rights: run without root's
};

class FailingRunLeavesFilesAlone : public RenderFailure, public ::testing::WithParamInterface<FailingRun> {};

TEST_P(FailingRunLeavesFilesAlone, ExitsOneNamingTheFile)
{
    const FailingRun& run = GetParam();
    if (run.access_rights) {
        if (const std::string why = test_support::hand_over_to_unprivileged_user(scratch_.path());
            !why.empty())
            GTEST_SKIP() << "root ignores access rights, and " << why;
    }
    run.prepare();
    const FolderSnapshot before = snapshot_of(scratch_.path());

    const RenderOutcome outcome
        = run_render(run.arguments, run.access_rights ? RunAs::kUnprivilegedUser : RunAs::kCurrentUser);

    EXPECT_EQ(outcome.exit_code, 1);
    EXPECT_EQ(outcome.err, std::string("zelva-render: ") + run.message + "\n");
    EXPECT_EQ(snapshot_of(scratch_.path()), before);
}

const auto nothing = [] {};
const std::vector<std::string> kSaving = {"--output", "picture.bmp"};

std::vector<std::string> saving(const std::string& command_file)
{
    std::vector<std::string> arguments = kSaving;
    arguments.push_back(command_file);
    return arguments;
}

// The work file is written only where it is asked for.
std::vector<std::string> saving_with_work_file(const std::string& command_file)
{
    std::vector<std::string> arguments = {"--work-file", "data.txt"};
    for (const std::string& argument : saving(command_file))
        arguments.push_back(argument);
    return arguments;
}

INSTANTIATE_TEST_SUITE_P(
    CommandFile, FailingRunLeavesFilesAlone,
    ::testing::Values(FailingRun{"Missing", nothing, saving("missing.txt"),
                                 "Cannot open file missing.txt: No such file or directory"},
                      FailingRun{"EmptyName", nothing, saving(""), "Cannot open file: no file name given"},
                      FailingRun{"Folder", nothing, saving("folder"),
                                 "Cannot open file folder: Is a directory"},
                      FailingRun{"Unreadable", [] { fs::permissions("c.txt", fs::perms::none); },
                                 saving("c.txt"), "Cannot open file c.txt: Permission denied", true}),
    [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    WorkFile, FailingRunLeavesFilesAlone,
    ::testing::Values(
        FailingRun{"ReadOnly", [] { fs::permissions("data.txt", fs::perms::owner_read); },
                   saving_with_work_file("c.txt"), "Cannot create file data.txt: Permission denied", true},
        FailingRun{"IsAFolder",
                   [] {
                       fs::remove("data.txt");
                       fs::create_directory("data.txt");
                       write_file("data.txt/inside.txt", "kept");
                   },
                   saving_with_work_file("c.txt"), "Cannot create file data.txt: Is a directory"},
        FailingRun{"InReadOnlyFolder",
                   [] {
                       fs::permissions(
                           ".", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                           fs::perm_options::remove);
                   },
                   saving_with_work_file("c.txt"), "Cannot create file data.txt: Permission denied", true}),
    [](const auto& info) { return info.param.name; });

// The run itself succeeds and replaces the work file; only the picture file
// must survive the failed save.
TEST_F(RenderFailure, SavingOntoAReadOnlyPictureKeepsIt)
{
    if (const std::string why = test_support::hand_over_to_unprivileged_user(scratch_.path()); !why.empty()) {
        GTEST_SKIP() << "root ignores access rights, and " << why;
    }
    fs::permissions("picture.bmp", fs::perms::owner_read);
    const RenderOutcome outcome = run_render(saving("c.txt"), RunAs::kUnprivilegedUser);
    EXPECT_EQ(outcome.exit_code, 1);
    EXPECT_EQ(outcome.err, "zelva-render: Cannot create file picture.bmp: Permission denied\n");
    EXPECT_EQ(test_support::read_file("picture.bmp"), "the picture saved before");
    EXPECT_EQ(fs::status("picture.bmp").permissions(), fs::perms::owner_read);
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 4)
        << "a temporary file was left";
}

}  // namespace
}  // namespace zelva::hardening

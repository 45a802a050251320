// The texts of a FileError: what() as the window shows it, with_reason() as
// zelva-render prints it, for each operation and kind of file.

#include "base/file_error.h"
#include "support/named_case.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>

namespace zelva {
namespace {

using test_support::PrintTo;

// Builds a FileError for each row of a table and compares its two texts, the short one from what()
// and the one from with_reason(). For command and work files the two are equal; for a picture
// what() leaves the reason out, and a failed write does not even name the file. Each row's name
// also becomes the name of its test, so it has to be unique and made of letters, digits or
// underscores.
struct Texts {
    const char* name;
    // A function rather than a finished error, so the FileError is built inside the running test
    // and not while the table is being set up.
    std::function<FileError()> make;
    std::string what;
    std::string with_reason;
};

class FileErrorTexts : public ::testing::TestWithParam<Texts> {};

TEST_P(FileErrorTexts, ReadAsTheUserSeesThem)
{
    const FileError error = GetParam().make();
    EXPECT_EQ(std::string(error.what()), GetParam().what);
    // Checked apart from what() because the two can differ: a full disk under a picture reads
    // "Stream write error" there, but here gives the path and the system's reason. With error
    // number 0 the text ends after the file name, with no colon.
    EXPECT_EQ(error.with_reason(), GetParam().with_reason);
}

// The saved picture's window texts are fixed: they name no reason.
INSTANTIATE_TEST_SUITE_P(
    Table, FileErrorTexts,
    ::testing::Values(
        Texts{"OpenCommandFile", [] { return cannot_open("c.txt", ENOENT); },
              "Cannot open file c.txt: No such file or directory",
              "Cannot open file c.txt: No such file or directory"},
        Texts{"OpenWithoutName", [] { return cannot_open("", ENOENT); },
              "Cannot open file: no file name given", "Cannot open file: no file name given"},
        Texts{"CreateWorkFile", [] { return cannot_create(WrittenFile::work_file, "data.txt", EACCES); },
              "Cannot create file data.txt: Permission denied",
              "Cannot create file data.txt: Permission denied"},
        Texts{"WriteWorkFile", [] { return cannot_write(WrittenFile::work_file, "data.txt", ENOSPC); },
              "Cannot write file data.txt: No space left on device",
              "Cannot write file data.txt: No space left on device"},
        Texts{"CreateTemporaryWorkFile",
              [] { return cannot_create(WrittenFile::temporary_work_file, "/tmp", EROFS); },
              "Cannot create a temporary file in /tmp: Read-only file system",
              "Cannot create a temporary file in /tmp: Read-only file system"},
        Texts{"WriteTemporaryWorkFile",
              [] { return cannot_write(WrittenFile::temporary_work_file, "/tmp", EFBIG); },
              "Cannot write a temporary file in /tmp: File too large",
              "Cannot write a temporary file in /tmp: File too large"},
        Texts{"CreatePicture", [] { return cannot_create(WrittenFile::picture, "none/p.bmp", ENOENT); },
              "Cannot create file none/p.bmp", "Cannot create file none/p.bmp: No such file or directory"},
        Texts{"WritePicture", [] { return cannot_write(WrittenFile::picture, "/dev/full", ENOSPC); },
              "Stream write error", "Cannot write file /dev/full: No space left on device"},
        Texts{"WritePictureWithoutReason", [] { return cannot_write(WrittenFile::picture, "p.bmp", 0); },
              "Stream write error", "Cannot write file p.bmp"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zelva

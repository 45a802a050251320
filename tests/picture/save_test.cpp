/*
 * Saves pictures into a scratch folder and compares the files with encode_bmp's bytes, so the
 * subject is how a file is created, replaced or left alone, not the BMP format. The fixture
 * supplies full paths for save_bmp and a listing in which a stray temporary file would show. The
 * failure tests use the FileError's operation to tell a failed creation from a failed write, then
 * check what is left on disk.
 */
#include "base/file_error.h"
#include "picture/bmp_file.h"
#include "picture/bmp_writer.h"
#include "picture/picture.h"
#include "support/file_size_limit.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zelva::picture {
namespace {

namespace fs = std::filesystem;

using test_support::read_file;
using test_support::write_file;

// The encoder's bytes, as read_file reads a file.
std::string encoded(const Picture& picture)
{
    const std::vector<unsigned char> bytes = encode_bmp(picture.pixels(), Picture::kWidth, Picture::kHeight);
    return {bytes.begin(), bytes.end()};
}

Picture picture_with_a_line()
{
    // Width, colour and position all differ from a new picture's, so a save that reset one of them
    // would be noticed.
    Picture picture;
    picture.set_color(0x0000FF);
    picture.set_width(3);
    picture.move_to(10, 20);
    picture.line_to(600, 650);
    return picture;
}

// The text of the file-creation error that saving raises, or a note that it
// raised none.
std::string create_error(const Picture& picture, const std::string& name)
{
    try {
        save_bmp(picture, name);
    } catch (const FileError& error) {
        // A write failure must not pass for a failed creation, even if its text happened to match.
        if (error.operation() != FileError::Operation::create) return "another FileError";
        return error.what();
    }
    return "no FileError";
}

class Save : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return folder_.path(name).string(); }

    // What the folder holds, so leftover temporary files show.
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_.path())) {
            names.push_back(entry.path().filename().string());
        }
        // Directory iteration has no fixed order, and the tests compare whole lists.
        std::sort(names.begin(), names.end());
        return names;
    }

    const zelva::test_support::ScratchFolder folder_{"zelva-save-test"};
};

TEST_F(Save, WritesTheBmpWhateverTheExtension)
{
    const Picture picture = picture_with_a_line();
    const std::string expected = encoded(picture);
    for (const std::string name : {"picture.bmp", "picture.ico", "picture.wmf", "picture"}) {
        SCOPED_TRACE(name);
        save_bmp(picture, path(name));
        EXPECT_EQ(read_file(path(name)), expected);
    }
    EXPECT_EQ(entries(), (std::vector<std::string>{"picture", "picture.bmp", "picture.ico", "picture.wmf"}));
}

TEST_F(Save, ChangesNeitherPictureNorPen)
{
    const Picture picture = picture_with_a_line();
    // A copy, since comparing pixels() with itself after the save could not show a change.
    const std::vector<std::uint32_t> words_before(picture.pixels().begin(), picture.pixels().end());
    save_bmp(picture, path("p.bmp"));
    EXPECT_TRUE(std::equal(words_before.begin(), words_before.end(), picture.pixels().begin()));
    EXPECT_EQ(picture.pen().width, 3);
    EXPECT_EQ(picture.pen().color, 0x0000FFu);
    EXPECT_EQ(picture.pen_position(), (Point{600, 650}));
}

TEST_F(Save, SavingAgainReplacesTheFile)
{
    // Three million bytes is more than 700 x 700 pixels take at four bytes each (1,960,000), so a
    // tail of old content left behind would break the comparison.
    write_file(path("p.bmp"), std::string(3'000'000, 'x'));
    Picture picture;
    save_bmp(picture, path("p.bmp"));
    picture = picture_with_a_line();
    save_bmp(picture, path("p.bmp"));
    EXPECT_EQ(read_file(path("p.bmp")), encoded(picture));
    EXPECT_EQ(entries(), (std::vector<std::string>{"p.bmp"}));
}

TEST_F(Save, ReplacementKeepsTheAccessRights)
{
    write_file(path("p.bmp"), "old");
    // This is mode 0640, so a replacement left with the common 0600 or 0644 would fail the check.
    const fs::perms rights = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(path("p.bmp"), rights);
    save_bmp(Picture(), path("p.bmp"));
    EXPECT_EQ(fs::status(path("p.bmp")).permissions(), rights);
}

TEST_F(Save, ThroughALinkReplacesTheFileItNames)
{
    write_file(path("real.bmp"), "old");
    // The relative target is resolved from the link's own folder, not from the working directory.
    fs::create_symlink("real.bmp", path("link.bmp"));
    const Picture picture = picture_with_a_line();
    save_bmp(picture, path("link.bmp"));
    // Renaming a new file onto the link itself would leave a regular file here and real.bmp
    // unchanged.
    EXPECT_TRUE(fs::is_symlink(path("link.bmp")));
    EXPECT_EQ(read_file(path("real.bmp")), encoded(picture));
}

TEST_F(Save, IntoAMissingFolderFailsToCreateAndWritesNothing)
{
    const std::string name = path("missing/picture.bmp");
    EXPECT_EQ(create_error(Picture(), name), "Cannot create file " + name);
    // An empty listing also shows that the missing parent folder was not created.
    EXPECT_TRUE(entries().empty());
}

TEST_F(Save, OverAFolderFailsToCreate)
{
    fs::create_directory(path("folder.bmp"));
    const std::string name = path("folder.bmp");
    EXPECT_EQ(create_error(Picture(), name), "Cannot create file " + name);
    EXPECT_TRUE(fs::is_directory(name));
    EXPECT_TRUE(fs::is_empty(name));
    EXPECT_EQ(entries(), (std::vector<std::string>{"folder.bmp"}));
}

TEST_F(Save, FailedWriteLeavesTheExistingFileIntact)
{
    write_file(path("p.bmp"), "the old picture");
    const Picture picture = picture_with_a_line();
    {
        // 1000 bytes is far too little for 490,000 pixels, so creation succeeds and the write
        // fails. The block ends the limit's lifetime before the files are checked.
        const test_support::FileSizeLimit limit(1000);
        try {
            save_bmp(picture, path("p.bmp"));
            ADD_FAILURE() << "no FileError";
        } catch (const FileError& error) {
            EXPECT_EQ(error.operation(), FileError::Operation::write);
            EXPECT_STREQ(error.what(), "Stream write error");
        }
    }
    EXPECT_EQ(read_file(path("p.bmp")), "the old picture");
    EXPECT_EQ(entries(), (std::vector<std::string>{"p.bmp"}));
}

}  // namespace
}  // namespace zelva::picture

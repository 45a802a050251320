/*
 * Checks how TextSource reads a file by its text rules: carriage returns are dropped and the first
 * byte 1A ends the text. Each table row is read byte by byte, in runs, and again from snapshots,
 * and all three must yield the same text. The rows put the special bytes at and beyond the border
 * between two file reads, where state has to carry over from one chunk to the next.
 */
#include "base/file_ptr.h"
#include "support/named_case.h"
#include "turtle/text_source.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace zelva::turtle {
namespace {

using test_support::PrintTo;

// Has to equal the read size TextSource uses; with another value the rows would still pass but no
// longer meet the chunk borders.
constexpr std::size_t kChunk = 1 << 16;  // the size of one read from a file

// An unnamed file holding `bytes`, positioned at its start.
FilePtr file_with(const std::string& bytes)
{
    // tmpfile opens in binary mode, so carriage returns and 1A bytes are stored and read back
    // unchanged. It returns null on failure, which the callers check.
    FilePtr file(std::tmpfile());
    if (!file) return file;
    std::fwrite(bytes.data(), 1, bytes.size(), file.get());
    // Besides going back to the start, this is the positioning call that C requires between
    // writing to a stream and reading from it.
    std::rewind(file.get());
    return file;
}

struct FileCase {
    const char* name;
    std::string file;
    std::string text;  // what reading it by the text rules yields
};

class TextSourceFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(TextSourceFile, ByteByByte)
{
    const FilePtr file = file_with(GetParam().file);
    ASSERT_TRUE(file);
    // The source works on the raw FILE pointer, so the owning FilePtr is declared first and closes
    // the file after the source is gone.
    TextSource source(file.get());
    std::string text;
    for (int byte = source.get(); byte != TextSource::kEnd; byte = source.get())
        text += static_cast<char>(byte);
    EXPECT_EQ(text, GetParam().text);
    // Asking again after the end must give the end again, not bytes that follow a 1A.
    EXPECT_EQ(source.peek(), TextSource::kEnd);
}

TEST_P(TextSourceFile, ByRuns)
{
    const FilePtr file = file_with(GetParam().file);
    ASSERT_TRUE(file);
    TextSource source(file.get());
    std::string text;
    // An empty run means the end of the text. A chunk made up only of carriage returns must
    // therefore be skipped inside available, or the loop would stop before the bc behind it.
    for (auto run = source.available(); !run.empty(); run = source.available()) {
        text.append(reinterpret_cast<const char*>(run.data()), run.size());
        source.consume(run.size());
    }
    EXPECT_EQ(text, GetParam().text);
}

// A snapshot taken anywhere, the end included, brings the reading back there:
// the rest read again is the rest of the text.
TEST_P(TextSourceFile, SeekBackToASnapshot)
{
    const FilePtr file = file_with(GetParam().file);
    ASSERT_TRUE(file);
    TextSource source(file.get());
    const std::string& text = GetParam().text;
    std::vector<TextSource::Snapshot> snapshots;
    for (std::size_t offset = 0;; ++offset) {
        // Picks offsets such as 65535, 65536 and 65537. Each snapshot costs a reread of the rest,
        // so taking one at every offset would be slow.
        const bool near_a_chunk_end = offset % kChunk <= 1 || offset % kChunk == kChunk - 1;
        if (offset == 0 || offset + 2 >= text.size() || near_a_chunk_end)
            snapshots.push_back(source.snapshot());
        if (source.get() == TextSource::kEnd) break;
    }
    snapshots.push_back(source.snapshot());
    for (const TextSource::Snapshot& snapshot : snapshots) {
        SCOPED_TRACE("offset " + std::to_string(snapshot.offset));
        // The reading before this one ran to the end, so seek must also undo the end state.
        source.seek(snapshot);
        EXPECT_EQ(source.offset(), snapshot.offset);
        std::string rest;
        for (int byte = source.get(); byte != TextSource::kEnd; byte = source.get())
            rest += static_cast<char>(byte);
        // substr throws when the offset lies beyond the text; an offset equal to its size is valid
        // and gives an empty rest. Offsets count bytes of the text, without the dropped carriage
        // returns.
        ASSERT_LE(snapshot.offset, text.size());
        EXPECT_EQ(rest, text.substr(snapshot.offset));
    }
}

const std::string kFirstChunk(kChunk, 'a');

// The literals are split after \x1A because a hex escape takes in all the hex digits that follow,
// and b, c, d and e are such digits. In ChunksOfCarriageReturnsBetween the a and 65535 carriage
// returns fill the first chunk, and the next two chunks yield nothing at all.
INSTANTIATE_TEST_SUITE_P(
    PastTheFirstChunk, TextSourceFile,
    ::testing::Values(
        FileCase{"CtrlZStartingTheSecondChunk",
                 kFirstChunk
                     + "\x1A"
                       "bc",
                 kFirstChunk},
        FileCase{"CtrlZInsideTheSecondChunk",
                 kFirstChunk
                     + "bc\x1A"
                       "de",
                 kFirstChunk + "bc"},
        FileCase{"CtrlZInTheThirdChunk",
                 kFirstChunk + kFirstChunk
                     + "b\x1A"
                       "c",
                 kFirstChunk + kFirstChunk + "b"},
        FileCase{"CtrlZEndsTheFileNotOnlyItsChunk", kFirstChunk + "b\x1A" + kFirstChunk, kFirstChunk + "b"},
        FileCase{"OnlyTheFirstCtrlZCounts",
                 kFirstChunk
                     + "b\x1A"
                       "c\x1A"
                       "d",
                 kFirstChunk + "b"},
        FileCase{"ChunkOfCarriageReturnsFirst", std::string(kChunk, '\r') + "bc", "bc"},
        FileCase{"ChunksOfCarriageReturnsBetween", "a" + std::string(3 * kChunk, '\r') + "bc", "abc"},
        FileCase{"ChunkOfCarriageReturnsThenCtrlZ",
                 std::string(kChunk, '\r')
                     + "b\x1A"
                       "c",
                 "b"},
        FileCase{"CarriageReturnsAcrossChunks", std::string(kChunk - 1, 'a') + "\r\r\rb",
                 std::string(kChunk - 1, 'a') + "b"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zelva::turtle

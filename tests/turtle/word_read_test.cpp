/*
 * Checks how read_word splits input into words: each call moves the shared TextSource past one
 * word and leaves that word's first byte in an int.
 */
#include "turtle/internal/reading.h"
#include "turtle/run.h"
#include "turtle/text_source.h"

#include <gtest/gtest.h>

#include <string>

namespace zelva::turtle {
namespace {

using namespace std::string_literals;

// Reads words until the input ends; returns their first bytes.
std::vector<int> first_bytes(const std::string& input)
{
    // The view carries the string's length, so NUL bytes inside the input reach the reader.
    TextSource source{std::string_view(input)};
    std::vector<int> firsts;
    int word = kNoWord;
    while (read_word(source, word))
        firsts.push_back(word);
    return firsts;
}

TEST(WordRead, WhiteSpaceSeparatesWords)
{
    // A run of separators counts once: "\r\n" and "\v\f" yield no empty words.
    EXPECT_EQ(first_bytes("f 10\r\nl\t90\v\fx"), (std::vector<int>{'f', '1', 'l', '9', 'x'}));
}

// Without the s suffix the literal would end at its first NUL, leaving only "ab".
TEST(WordRead, NulEndsAWordAndBeginsTheNext)
{
    // "ab", "\0cd", "\0", "\0", "e"
    EXPECT_EQ(first_bytes("ab\0cd\0\0 e"s), (std::vector<int>{'a', 0, 0, 0, 'e'}));
}

TEST(WordRead, HighBytesAreWordBytes)
{
    // Bytes come back unsigned: 0xFF is 255, not -1.
    EXPECT_EQ(first_bytes("\xC3\xA9 \xFF"), (std::vector<int>{0xC3, 0xFF}));
}

TEST(WordRead, WordOf255BytesAndLongerWordsAreReadWhole)
{
    EXPECT_EQ(first_bytes("p" + std::string(254, 'q') + " r"), (std::vector<int>{'p', 'r'}));
    // Seeing 'r' second proves no tail of the long word was left over as another word.
    EXPECT_EQ(first_bytes("p" + std::string(300000, 'q') + " r"), (std::vector<int>{'p', 'r'}));
}

TEST(WordRead, EndOfInputKeepsThePreviousWord)
{
    TextSource source{std::string_view("f  ")};
    int word = kNoWord;
    ASSERT_TRUE(read_word(source, word));
    EXPECT_FALSE(read_word(source, word));
    EXPECT_EQ(word, 'f');
}

TEST(WordRead, StoppingByteStaysForTheNextRead)
{
    TextSource source{std::string_view("f 100r 90")};
    int word = kNoWord;
    std::int32_t number = 0;
    ASSERT_TRUE(read_word(source, word));
    ASSERT_TRUE(read_number(source, number).read);
    // Had read_number consumed the 'r' that ended 100, this would give '9'.
    ASSERT_TRUE(read_word(source, word));
    EXPECT_EQ(word, 'r');
}

}  // namespace
}  // namespace zelva::turtle

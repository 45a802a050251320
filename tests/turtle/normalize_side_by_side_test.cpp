// Normalization with its slices translated side by side writes the work
// file, byte for byte, that the rules written out plainly here give, for
// inputs within one window and across many slices and windows, with every
// kind of byte at their edges.

#include "support/scratch_dir.h"
#include "turtle/internal/side_by_side.h"
#include "turtle/normalize.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

namespace zelva::turtle {
namespace {

using test_support::read_file;
using test_support::write_file;

// The text rules and the translation, one byte at a time.
std::string plainly_normalized(const std::string& command_file, std::int32_t& count)
{
    std::string work;
    count = 0;
    for (const char byte : command_file) {
        if (byte == '\x1A') break;
        switch (byte) {
        case '\r':
        case ' ':
        case '\t':
        case '\n': break;
        case '(':
        case ',': work += ' '; break;
        case ')':
            work += "\r\n";
            ++count;
            break;
        default: work += byte;
        }
    }
    return work;
}

// `size` bytes, mostly the bytes normalization treats apart.
std::string random_command_file(std::size_t size, unsigned seed)
{
    static constexpr char kBytes[] = "()),,  \t\n\r\rfr1x";
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = random() % 8 == 0 ? static_cast<char>(random() % 256) : kBytes[random() % (sizeof kBytes - 1)];
    return bytes;
}

std::string read_all(std::FILE* file)
{
    std::string bytes;
    char chunk[1 << 16];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
        bytes.append(chunk, got);
    return bytes;
}

class NormalizeSideBySide : public ::testing::Test {
protected:
    test_support::ScratchDir scratch_;
};

TEST_F(NormalizeSideBySide, WritesWhatTheRulesGiveOnEveryThreadCount)
{
    for (const int threads : {2, 3, 8}) {
        for (const std::size_t size :
             {std::size_t{1}, std::size_t{262145}, (std::size_t{1} << 20) + 1, std::size_t{5} << 20}) {
            SCOPED_TRACE("threads " + std::to_string(threads) + ", " + std::to_string(size) + " bytes");
            // Ctrl-Z is rare among random bytes: keep them out but for one late.
            std::string command_file = random_command_file(size, static_cast<unsigned>(size + threads));
            for (char& byte : command_file)
                if (byte == '\x1A') byte = 'a';
            if (size > 1000) command_file[size - 777] = '\x1A';
            write_file("soubor.txt", command_file);
            std::int32_t count = 0;
            const std::string expected = plainly_normalized(command_file, count);

            SideBySide team(threads);
            PendingWork named = normalize("soubor.txt", "data.txt", &team);
            named.put_in_place();
            EXPECT_EQ(named.command_count(), count);
            EXPECT_TRUE(read_file("data.txt") == expected);

            PendingWork unnamed = normalize("soubor.txt", std::nullopt, &team);
            EXPECT_EQ(unnamed.command_count(), count);
            const FilePtr text = unnamed.take_text_file();
            ASSERT_TRUE(text);
            EXPECT_TRUE(read_all(text.get()) == expected);
        }
    }
}

}  // namespace
}  // namespace zelva::turtle

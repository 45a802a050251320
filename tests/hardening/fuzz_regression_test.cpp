// Inputs the fuzz targets in fuzz/ found faults with, kept as unit tests.
// The same inputs are in fuzz/corpus/<target>/regression-*. Faults of the
// undefined-behaviour kind show only in the sanitizer build.
//
// run_fuzz's regression-no-commands (an empty command file) reaches the same
// fault through a run; UnusualRun/EmptyFile holds it at that level.

#include "turtle/text_source.h"
#include "turtle/word_reader.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace zelva::turtle {
namespace {

// read_fuzz, regression-empty-text: a source made from no bytes handed a
// null buffer to memchr.
TEST(FuzzRegression, SourceFromNoBytesEndsAtOnce)
{
    TextSource source{std::string_view{}};
    int word = 'q';
    std::int32_t cell = 5;
    EXPECT_FALSE(read_word(source, word));
    EXPECT_FALSE(read_number(source, cell));
    EXPECT_EQ(word, 'q');
    EXPECT_EQ(cell, 5);
    EXPECT_TRUE(source.available().empty());
}

}  // namespace
}  // namespace zelva::turtle

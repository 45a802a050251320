// Inputs the fuzz targets in fuzz/ found faults with, kept as unit tests.
// The same inputs are in fuzz/corpus/<target>/regression-*. Faults of the
// undefined-behaviour kind show only in the sanitizer build.
//
// run_fuzz's regression-no-commands (an empty command file) reaches the same
// fault through a run; UnusualRun/EmptyFile holds it at that level.

#include "picture/svg_writer.h"
#include "turtle/internal/reading.h"
#include "turtle/text_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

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
    EXPECT_FALSE(read_number(source, cell).read);
    EXPECT_EQ(word, 'q');
    EXPECT_EQ(cell, 5);
    EXPECT_TRUE(source.available().empty());
}

}  // namespace
}  // namespace zelva::turtle

namespace zelva::picture {
namespace {

// svg_fuzz, regression-dots-in-one-piece: the circles of a wide pen's lines
// of length 0 went into the writer's buffer without it ever being handed
// to the sink, so a run of dots held the whole document in memory.
TEST(FuzzRegression, SvgDotsReachTheSinkAsTheyGo)
{
    std::size_t largest = 0;
    std::size_t total = 0;
    SvgWriter writer(700, 700, [&](std::string_view piece) {
        largest = std::max(largest, piece.size());
        total += piece.size();
    });
    const Pen pen{PenStyle::solid, 5, kBlack};
    for (int i = 0; i < 40000; ++i) {
        const Point at{i % 700, i / 700};
        writer.line(at, at, pen);
    }
    writer.finish();
    ASSERT_GT(total, std::size_t{1} << 20);
    EXPECT_LE(largest, std::size_t{128} << 10);
}

}  // namespace
}  // namespace zelva::picture

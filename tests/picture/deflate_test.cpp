/*
 * Checks the compressor by round trip and its Huffman code builder by known properties. Each data
 * case builds its input, compresses it with zlib_stream, has zlib restore it, and bounds the
 * compressed size, so that a stream which is correct but misses its matches fails too. The Huffman
 * tests call huffman_lengths and canonical_codes directly, with frequencies and lengths chosen to
 * reach the length limit, the nearly empty alphabet and the bit order.
 */
#include "picture/animation/internal/deflate.h"
#include "picture/animation/internal/huffman_lengths.h"

#include "support/named_case.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

namespace zelva::picture {
namespace {

using test_support::PrintTo;

// zlib's own inflater, written independently of ours, reads the stream back
// and checks its Adler-32.
std::vector<unsigned char> inflated(const std::vector<unsigned char>& stream, std::size_t size)
{
    // The spare byte keeps the buffer non-empty for empty data, and lets a stream that yields one
    // byte too many show up as a longer result. uncompress replaces length with the size it really
    // wrote.
    std::vector<unsigned char> out(size + 1);
    uLongf length = static_cast<uLongf>(out.size());
    const int status = uncompress(out.data(), &length, stream.data(), static_cast<uLong>(stream.size()));
    EXPECT_EQ(status, Z_OK);
    out.resize(length);
    return out;
}

std::vector<unsigned char> noise(std::size_t size)
{
    std::vector<unsigned char> bytes(size);
    std::uint32_t state = 12345;
    for (unsigned char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        // The top byte is taken because the low bits of such a generator repeat after short
        // periods. The fixed start makes every call give the same bytes.
        byte = static_cast<unsigned char>(state >> 24);
    }
    return bytes;
}

struct DataCase {
    const char* name;
    std::function<std::vector<unsigned char>()> data;
    double most_ratio;  // compressed size over input size, at most
};

class Deflate : public ::testing::TestWithParam<DataCase> {};

TEST_P(Deflate, ZlibReadsBackTheData)
{
    const std::vector<unsigned char> data = GetParam().data();
    const std::vector<unsigned char> stream = zlib_stream(data);
    EXPECT_EQ(inflated(stream, data.size()), data);
    // The 16 bytes cover fixed costs that a ratio cannot: the empty case has ratio 0 and must
    // still fit its framing in them.
    EXPECT_LE(static_cast<double>(stream.size()),
              GetParam().most_ratio * static_cast<double>(data.size()) + 16);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Deflate,
    ::testing::Values(DataCase{"Empty", [] { return std::vector<unsigned char>{}; }, 0},
                      DataCase{"OneByte", [] { return std::vector<unsigned char>{42}; }, 1},
                      DataCase{"LongRun", [] { return std::vector<unsigned char>(300000, 0xFF); }, 0.005},
                      // Noise cannot shrink; it must not grow by much either.
                      DataCase{"Noise", [] { return noise(200000); }, 1.01},
                      // Repeats as far back as the window reaches.
                      DataCase{"RepeatsTheWholeWindowBack",
                               [] {
                                   // The first piece is incompressible and alone takes about a
                                   // third of the input. The bound of 0.35 leaves the two repeats
                                   // some 1,600 bytes, which needs matches at distance 32768
                                   // exactly.
                                   const std::vector<unsigned char> piece = noise(32768);
                                   std::vector<unsigned char> data;
                                   for (int i = 0; i < 3; ++i)
                                       data.insert(data.end(), piece.begin(), piece.end());
                                   return data;
                               },
                               0.35},
                      // Every length and distance code, and blocks of symbols past one.
                      DataCase{"EveryMatchShape",
                               [] {
                                   const std::vector<unsigned char> source = noise(33000);
                                   std::vector<unsigned char> data(source.begin(), source.end());
                                   std::uint32_t state = 7;
                                   while (data.size() < 400000) {
                                       state = state * 1103515245u + 12345u;
                                       // Lengths run from 3 to 258 and distances from 1 to 32768.
                                       // The 33000 bytes of noise in front mean even the longest
                                       // distance stays inside the data.
                                       const std::size_t length = 3 + (state >> 8) % 256;
                                       const std::size_t distance = 1 + (state >> 16) % 32768;
                                       const std::size_t from = data.size() - std::min(distance, data.size());
                                       // Copying byte by byte matters when length exceeds
                                       // distance: the copy then reads bytes it has just appended,
                                       // as an overlapping match does.
                                       for (std::size_t i = 0; i < length; ++i)
                                           data.push_back(data[from + i]);
                                       data.push_back(static_cast<unsigned char>(state));
                                   }
                                   return data;
                               },
                               0.9}),
    [](const auto& info) { return info.param.name; });

// The sum of 2^-length over the codes: 1 for a complete prefix code.
double kraft_sum(const std::vector<std::uint8_t>& lengths)
{
    // Length 0 marks a symbol without a code and must be skipped, as it would add 1. Sums of these
    // powers of two are exact in a double, so comparing with 1.0 is too.
    return std::accumulate(lengths.begin(), lengths.end(), 0.0, [](double sum, std::uint8_t length) {
        return length ? sum + std::ldexp(1.0, -length) : sum;
    });
}

TEST(HuffmanLengths, DeepTreesAreHeldToTheLimitAndStayComplete)
{
    // Fibonacci frequencies make a Huffman tree as deep as it can be.
    std::vector<std::uint32_t> frequencies(40);
    // Without a limit, 40 such symbols would need codes up to 39 bits long.
    frequencies[0] = frequencies[1] = 1;
    for (std::size_t i = 2; i < frequencies.size(); ++i)
        frequencies[i] = frequencies[i - 1] + frequencies[i - 2];
    for (const int limit : {7, 15}) {
        const std::vector<std::uint8_t> lengths = huffman_lengths(frequencies, limit);
        EXPECT_EQ(*std::ranges::max_element(lengths), limit);
        EXPECT_EQ(kraft_sum(lengths), 1.0);
        for (std::size_t i = 1; i < lengths.size(); ++i)
            EXPECT_LE(lengths[i], lengths[i - 1]) << "a more frequent symbol has a longer code";
    }
}

TEST(HuffmanLengths, FewerThanTwoSymbolsMakeTwoOneBitCodes)
{
    // A lone symbol, or none, is padded with the lowest unused ones, since two one-bit codes are
    // the smallest complete set: 1/2 + 1/2 = 1.
    EXPECT_EQ(huffman_lengths(std::vector<std::uint32_t>{0, 0, 0}, 15), (std::vector<std::uint8_t>{1, 1, 0}));
    EXPECT_EQ(huffman_lengths(std::vector<std::uint32_t>{0, 0, 9}, 15), (std::vector<std::uint8_t>{1, 0, 1}));
}

TEST(HuffmanLengths, CanonicalCodesAreTheStandardsExample)
{
    // RFC 1951, 3.2.2: lengths (3, 3, 3, 3, 3, 2, 4, 4) give the codes 010,
    // 011, 100, 101, 110, 00, 1110, 1111, here with their bits reversed.
    const std::vector<std::uint8_t> lengths = {3, 3, 3, 3, 3, 2, 4, 4};
    EXPECT_EQ(canonical_codes(lengths),
              (std::vector<std::uint16_t>{0b010, 0b110, 0b001, 0b101, 0b011, 0b00, 0b0111, 0b1111}));
}

}  // namespace
}  // namespace zelva::picture

// The animation encoders' own compressors over any input, each held
// against a decoder written apart from it.
//
// Input: a mode byte, then the data.
//   mode 0  deflate: the data through zlib_stream must come back whole from
//           zlib's inflater, which checks the Adler-32 too
//   mode 1  GIF's LZW: the data as colour indices, read back by the plain
//           decoder below (the table rebuilt from each code, the code width
//           grown as a decoder grows it, the end code required at the last
//           byte)
//   mode 2  Huffman code lengths: a limit byte (7 to 15), then up to 286
//           16-bit little-endian frequencies: every length at most the
//           limit, the code complete, and no more frequent symbol with a
//           longer code
// Other modes are taken modulo 3.

#include "check.h"
#include "picture/animation/internal/deflate.h"
#include "picture/animation/internal/gif_lzw.h"
#include "picture/animation/internal/huffman_lengths.h"

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace {

using namespace zelva::picture;

void check_deflate(std::span<const std::uint8_t> data)
{
    const std::vector<unsigned char> stream = zlib_stream(data);
    std::vector<unsigned char> back(data.size() + 1);
    uLongf length = static_cast<uLongf>(back.size());
    ZELVA_CHECK(uncompress(back.data(), &length, stream.data(), static_cast<uLong>(stream.size())) == Z_OK);
    ZELVA_CHECK(length == data.size());
    ZELVA_CHECK(std::equal(data.begin(), data.end(), back.begin()));
}

// The sub-blocks joined, checking their sizes and the empty one that ends them.
std::vector<unsigned char> joined_blocks(std::span<const unsigned char> blocks)
{
    std::vector<unsigned char> joined;
    std::size_t at = 0;
    while (true) {
        ZELVA_CHECK(at < blocks.size());
        const std::size_t size = blocks[at++];
        if (size == 0) break;
        ZELVA_CHECK(at + size <= blocks.size());
        joined.insert(joined.end(), blocks.begin() + at, blocks.begin() + at + size);
        at += size;
    }
    ZELVA_CHECK(at == blocks.size());
    return joined;
}

std::vector<std::uint8_t> lzw_decoded(std::span<const unsigned char> encoded)
{
    ZELVA_CHECK(!encoded.empty() && encoded[0] == 8);
    const std::vector<unsigned char> bytes = joined_blocks(encoded.subspan(1));
    constexpr int kClear = 256;
    constexpr int kEnd = 257;
    std::vector<std::vector<std::uint8_t>> table;
    std::vector<std::uint8_t> out;
    std::size_t bit = 0;
    int width = 9;
    int previous = -1;
    while (true) {
        ZELVA_CHECK(bit + width <= bytes.size() * 8);
        int code = 0;
        for (int i = 0; i < width; ++i, ++bit)
            code |= (bytes[bit / 8] >> (bit % 8) & 1) << i;
        if (code == kClear) {
            table.assign(258, {});
            for (int i = 0; i < 256; ++i)
                table[i] = {static_cast<std::uint8_t>(i)};
            width = 9;
            previous = -1;
            continue;
        }
        if (code == kEnd) break;
        ZELVA_CHECK(!table.empty() && code < static_cast<int>(table.size()) + (previous >= 0 ? 1 : 0));
        ZELVA_CHECK(code != kClear && (code < 256 || code > kEnd));
        std::vector<std::uint8_t> entry;
        if (code < static_cast<int>(table.size())) {
            entry = table[code];
        } else {
            entry = table[previous];
            entry.push_back(table[previous][0]);
        }
        if (previous >= 0 && table.size() < 4096) {
            std::vector<std::uint8_t> made = table[previous];
            made.push_back(entry[0]);
            table.push_back(made);
            if (table.size() == (std::size_t{1} << width) && width < 12) ++width;
        }
        out.insert(out.end(), entry.begin(), entry.end());
        previous = code;
    }
    // The end code fills the last byte; nothing follows it.
    ZELVA_CHECK((bit + 7) / 8 == bytes.size());
    return out;
}

void check_lzw(std::span<const std::uint8_t> indices)
{
    std::vector<unsigned char> encoded;
    append_gif_lzw(encoded, indices);
    const std::vector<std::uint8_t> decoded = lzw_decoded(encoded);
    ZELVA_CHECK(std::equal(indices.begin(), indices.end(), decoded.begin(), decoded.end()));
}

void check_huffman(std::span<const std::uint8_t> data)
{
    if (data.empty()) return;
    const int limit = 7 + data[0] % 9;
    std::vector<std::uint32_t> frequencies;
    for (std::size_t at = 1; at + 1 < data.size() && frequencies.size() < 286; at += 2)
        frequencies.push_back(data[at] | static_cast<std::uint32_t>(data[at + 1]) << 8);
    if (frequencies.size() < 2 || frequencies.size() > (std::size_t{1} << limit)) return;
    const std::vector<std::uint8_t> lengths = huffman_lengths(frequencies, limit);
    ZELVA_CHECK(lengths.size() == frequencies.size());
    // Kraft's sum in units of 2^-limit: exactly 1 for a complete code.
    std::uint64_t kraft = 0;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        ZELVA_CHECK(lengths[i] <= limit);
        ZELVA_CHECK((lengths[i] == 0) == (frequencies[i] == 0) || frequencies[i] == 0);
        if (lengths[i] > 0) kraft += std::uint64_t{1} << (limit - lengths[i]);
        for (std::size_t j = 0; j < lengths.size(); ++j) {
            if (frequencies[i] > frequencies[j] && frequencies[j] > 0) ZELVA_CHECK(lengths[i] <= lengths[j]);
        }
    }
    ZELVA_CHECK(kraft == std::uint64_t{1} << limit);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    switch (data[0] % 3) {
    case 0: check_deflate(rest); break;
    case 1: check_lzw(rest); break;
    default: check_huffman(rest); break;
    }
    return 0;
}

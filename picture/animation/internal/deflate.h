#pragma once
// Deflate (RFC 1951) and the zlib stream around it (RFC 1950), for PNG.
//
// The compressor finds repeats with LZ77 over a 32 KiB window (hash chains
// of three bytes, the longest match of a bounded search, greedy), then
// writes them in blocks of at most 65,536 symbols, each with its own
// Huffman codes (dynamic, BTYPE 2) or the fixed ones (BTYPE 1), whichever
// is shorter. The zlib stream is the header 78 9C (deflate, 32 KiB window,
// no dictionary), the deflate data, and the Adler-32 of the data,
// big-endian. Nothing fails but memory, as std::bad_alloc.

#include <cstdint>
#include <span>
#include <vector>

namespace zelva::picture {

std::vector<unsigned char> deflate(std::span<const unsigned char> data);

std::vector<unsigned char> zlib_stream(std::span<const unsigned char> data);

std::uint32_t adler32(std::span<const unsigned char> data);

}  // namespace zelva::picture

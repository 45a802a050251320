#pragma once
// The code lengths of a prefix code, as deflate sends them: the shortest
// codes for the most frequent symbols, none longer than a limit.

#include <cstdint>
#include <span>
#include <vector>

namespace zelva::picture {

// One length per symbol: 0 for a symbol that never occurs, else 1 to
// `limit`. The code is always complete: with fewer than two symbols that
// occur, the lowest-numbered others make up two codes of length 1, which
// every inflater accepts. `limit` must allow a code for every symbol
// (2^limit >= the number of symbols).
std::vector<std::uint8_t> huffman_lengths(std::span<const std::uint32_t> frequencies, int limit);

// The canonical codes of those lengths (RFC 1951, 3.2.2), each with its
// bits reversed, as deflate's bit order sends a code's first bit first.
std::vector<std::uint16_t> canonical_codes(std::span<const std::uint8_t> lengths);

}  // namespace zelva::picture

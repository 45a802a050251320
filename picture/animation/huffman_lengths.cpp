#include "picture/animation/internal/huffman_lengths.h"

#include <algorithm>
#include <cassert>
#include <numeric>

namespace zelva::picture {
namespace {

struct Leaf {
    std::uint32_t frequency;
    int symbol;
};

// The depth of every leaf in a Huffman tree of `leaves`, sorted by rising
// frequency: the two-queue construction, whose inner nodes are made in
// order of rising weight, so no heap is needed.
std::vector<int> huffman_depths(const std::vector<Leaf>& leaves)
{
    const int count = static_cast<int>(leaves.size());
    std::vector<std::uint64_t> weight(2 * count - 1);
    std::vector<int> parent(2 * count - 1, -1);
    for (int i = 0; i < count; ++i)
        weight[i] = leaves[i].frequency;
    int leaf = 0;
    int inner = count;
    const auto lightest = [&](int made) {
        if (leaf < count && (inner >= made || weight[leaf] <= weight[inner])) return leaf++;
        return inner++;
    };
    for (int made = count; made < 2 * count - 1; ++made) {
        const int first = lightest(made);
        const int second = lightest(made);
        weight[made] = weight[first] + weight[second];
        parent[first] = parent[second] = made;
    }
    std::vector<int> depth(2 * count - 1, 0);
    for (int node = 2 * count - 3; node >= 0; --node)
        depth[node] = depth[parent[node]] + 1;
    depth.resize(count);
    return depth;
}

// Moves codes longer than `limit` up, keeping the code complete: each pair
// at the deepest level becomes one code a level up, and a shorter code
// splits to make room for the other (the JPEG standard's Annex K.3 rule).
void limit_lengths(std::vector<int>& codes_of_length, int limit)
{
    for (int length = static_cast<int>(codes_of_length.size()) - 1; length > limit; --length) {
        while (codes_of_length[length] > 0) {
            int shorter = length - 2;
            while (codes_of_length[shorter] == 0)
                --shorter;
            codes_of_length[length] -= 2;
            codes_of_length[length - 1] += 1;
            codes_of_length[shorter + 1] += 2;
            codes_of_length[shorter] -= 1;
        }
    }
}

}  // namespace

std::vector<std::uint8_t> huffman_lengths(std::span<const std::uint32_t> frequencies, int limit)
{
    std::vector<std::uint8_t> lengths(frequencies.size(), 0);
    std::vector<Leaf> leaves;
    for (int symbol = 0; symbol < static_cast<int>(frequencies.size()); ++symbol) {
        if (frequencies[symbol] > 0) leaves.push_back({frequencies[symbol], symbol});
    }
    // Fewer than two symbols: two codes of one bit.
    if (leaves.size() < 2) {
        for (int symbol = 0, given = static_cast<int>(leaves.size()); given < 2; ++symbol) {
            if (frequencies[symbol] == 0) {
                lengths[symbol] = 1;
                ++given;
            }
        }
        if (!leaves.empty()) lengths[leaves.front().symbol] = 1;
        return lengths;
    }
    std::sort(leaves.begin(), leaves.end(), [](const Leaf& a, const Leaf& b) {
        return a.frequency != b.frequency ? a.frequency < b.frequency : a.symbol < b.symbol;
    });
    const std::vector<int> depths = huffman_depths(leaves);
    std::vector<int> codes_of_length(std::max(*std::max_element(depths.begin(), depths.end()), limit) + 1, 0);
    for (const int depth : depths)
        ++codes_of_length[depth];
    limit_lengths(codes_of_length, limit);
    // The longest codes to the rarest symbols.
    std::size_t next = 0;
    for (int length = limit; length >= 1; --length) {
        for (int i = 0; i < codes_of_length[length]; ++i)
            lengths[leaves[next++].symbol] = static_cast<std::uint8_t>(length);
    }
    assert(next == leaves.size());
    return lengths;
}

std::vector<std::uint16_t> canonical_codes(std::span<const std::uint8_t> lengths)
{
    constexpr int kLongest = 15;
    std::vector<int> codes_of_length(kLongest + 1, 0);
    for (const std::uint8_t length : lengths)
        ++codes_of_length[length];
    codes_of_length[0] = 0;
    std::vector<int> next_code(kLongest + 1, 0);
    for (int length = 1, code = 0; length <= kLongest; ++length) {
        code = (code + codes_of_length[length - 1]) << 1;
        next_code[length] = code;
    }
    std::vector<std::uint16_t> codes(lengths.size(), 0);
    for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol) {
        const int length = lengths[symbol];
        if (length == 0) continue;
        const int code = next_code[length]++;
        int reversed = 0;
        for (int bit = 0; bit < length; ++bit)
            reversed |= (code >> bit & 1) << (length - 1 - bit);
        codes[symbol] = static_cast<std::uint16_t>(reversed);
    }
    return codes;
}

}  // namespace zelva::picture

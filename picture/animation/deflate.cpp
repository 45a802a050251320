/*
 * Compresses bytes to a deflate stream and can wrap that in the zlib format. find_matches() turns
 * the whole input into literals and matches, and deflate() cuts these into blocks of a bounded
 * number of symbols. For each block write_block() counts the symbols, derives Huffman codes from
 * the counts and takes the fixed or the dynamic form, whichever needs fewer bits. All blocks go
 * through one BitWriter, so a block may start in the middle of a byte and the flush comes only
 * after the last one.
 */
#include "picture/animation/internal/deflate.h"

#include "picture/animation/internal/huffman_lengths.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>

namespace zelva::picture {
namespace {

// Has to stay a power of two, because positions are reduced with & (kWindow - 1).
constexpr int kWindow = 32768;
constexpr int kShortestMatch = 3;
constexpr int kLongestMatch = 258;
constexpr int kHashBits = 15;
// Candidates looked at for one match; more finds a little more for much
// more time.
constexpr int kChainSteps = 48;
constexpr std::size_t kBlockSymbols = 65536;

constexpr int kEndOfBlock = 256;
constexpr int kLiteralLengthCodes = 286;
constexpr int kDistanceCodes = 30;
constexpr int kCodeLengthCodes = 19;
constexpr int kLongestCode = 15;
constexpr int kLongestCodeLengthCode = 7;

// The last code stands for 258 alone, without extra bits, so the one before it covers just
// 227..257.
constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                             31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra
    = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceBase
    = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
       193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra
    = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which a dynamic block gives the code lengths' own code lengths.
constexpr std::array<int, kCodeLengthCodes> kCodeLengthOrder
    = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

// A literal byte (distance 0) or a match of `length` bytes `distance` back.
struct Symbol {
    std::uint16_t length_or_byte;
    std::uint16_t distance;
};

// The code of every match length 3..258, and of every distance 1..32768.
struct CodeTables {
    // Indexed by the length itself; entries 0..2 are never looked up, as no match is that short.
    std::array<std::uint8_t, kLongestMatch + 1> length_code{};
    std::array<std::uint8_t, kWindow + 1> distance_code{};

    CodeTables()
    {
        for (int code = 0; code < 29; ++code) {
            const int end = code == 28 ? kLongestMatch + 1 : kLengthBase[code + 1];
            for (int length = kLengthBase[code]; length < end; ++length)
                length_code[length] = static_cast<std::uint8_t>(code);
        }
        for (int code = 0; code < kDistanceCodes; ++code) {
            const int end = code == kDistanceCodes - 1 ? kWindow + 1 : kDistanceBase[code + 1];
            for (int distance = kDistanceBase[code]; distance < end; ++distance)
                distance_code[distance] = static_cast<std::uint8_t>(code);
        }
    }
};

const CodeTables& code_tables()
{
    // Built once, on the first call, and shared by every later one.
    static const CodeTables tables;
    return tables;
}

// Bits go out from the lowest of each byte up.
class BitWriter {
public:
    explicit BitWriter(std::vector<unsigned char>& out) : out_(out) {}

    // Fewer than 8 bits are left over between calls, so 32 more always fit in bits_. The value
    // must have no bits set above `count`, or they would mix with what follows. Putting 1 in 1 bit
    // and then 2 in 2 bits leaves binary 101 pending. A zero value with count 0 changes nothing.
    void put(std::uint32_t value, int count)
    {
        bits_ |= static_cast<std::uint64_t>(value) << count_;
        count_ += count;
        while (count_ >= 8) {
            out_.push_back(static_cast<unsigned char>(bits_));
            bits_ >>= 8;
            count_ -= 8;
        }
    }

    // Fills the last byte up with zero bits; on a byte boundary it adds nothing.
    void flush()
    {
        if (count_ > 0) out_.push_back(static_cast<unsigned char>(bits_));
        bits_ = 0;
        count_ = 0;
    }

private:
    std::vector<unsigned char>& out_;
    std::uint64_t bits_ = 0;
    int count_ = 0;
};

// Reads three bytes, so the caller has to make sure they exist. The product wraps at 32 bits and
// its top 15 bits index `head`. Different bytes can share a hash, which is why candidates are
// compared byte by byte afterwards.
std::uint32_t hash_at(const unsigned char* at)
{
    const std::uint32_t three
        = at[0] | static_cast<std::uint32_t>(at[1]) << 8 | static_cast<std::uint32_t>(at[2]) << 16;
    return (three * 2654435761u) >> (32 - kHashBits);
}

// The data as literals and matches.
std::vector<Symbol> find_matches(std::span<const unsigned char> data)
{
    const int size = static_cast<int>(data.size());
    // `head` holds the latest position for each hash and `previous` the one before it with the
    // same hash, so together they form chains from the nearest position back; -1 ends a chain.
    std::vector<std::int32_t> head(1 << kHashBits, -1);
    std::vector<std::int32_t> previous(kWindow, -1);
    std::vector<Symbol> symbols;
    symbols.reserve(data.size() / 8 + 16);
    const unsigned char* bytes = data.data();
    const auto insert = [&](int at) {
        // The last two positions have no three bytes to hash and cannot start a match.
        if (at + kShortestMatch > size) return;
        const std::uint32_t hash = hash_at(bytes + at);
        previous[at & (kWindow - 1)] = head[hash];
        head[hash] = at;
    };
    int at = 0;
    while (at < size) {
        int best_length = 0;
        int best_distance = 0;
        if (at + kShortestMatch <= size) {
            const int longest = std::min(kLongestMatch, size - at);
            int candidate = head[hash_at(bytes + at)];
            // A slot of `previous` is reused after 32768 positions. The current position is
            // inserted only after the search, so the slot of a candidate exactly 32768 back is
            // still its own.
            for (int steps = kChainSteps; candidate >= 0 && at - candidate <= kWindow && steps > 0; --steps) {
                // Only a candidate that beats the best so far at its last byte is measured.
                if (bytes[candidate + best_length] == bytes[at + best_length] || best_length == 0) {
                    int length = 0;
                    // The candidate may run on into the bytes being matched: in eight equal bytes,
                    // the first is a literal and the other seven are one match of length 7 at
                    // distance 1.
                    while (length < longest && bytes[candidate + length] == bytes[at + length])
                        ++length;
                    // On equal lengths the earlier find stays; it is the nearer one, and a smaller
                    // distance never needs more extra bits.
                    if (length > best_length) {
                        best_length = length;
                        best_distance = at - candidate;
                        // Nothing longer is possible, and going on would let the test above read
                        // past the end of the data when the match reaches it.
                        if (length == longest) break;
                    }
                }
                candidate = previous[candidate & (kWindow - 1)];
            }
        }
        if (best_length >= kShortestMatch) {
            symbols.push_back(
                {static_cast<std::uint16_t>(best_length), static_cast<std::uint16_t>(best_distance)});
            // Positions inside the match are entered too, so that later matches can start there.
            for (int i = 0; i < best_length; ++i)
                insert(at + i);
            at += best_length;
        } else {
            symbols.push_back({bytes[at], 0});
            insert(at);
            ++at;
        }
    }
    return symbols;
}

struct Frequencies {
    std::array<std::uint32_t, kLiteralLengthCodes> literal_length{};
    std::array<std::uint32_t, kDistanceCodes> distance{};
};

Frequencies count_symbols(std::span<const Symbol> symbols)
{
    const CodeTables& tables = code_tables();
    Frequencies counts;
    for (const Symbol symbol : symbols) {
        if (symbol.distance == 0) {
            ++counts.literal_length[symbol.length_or_byte];
        } else {
            // A match counts in both alphabets: length 10 has code 7 and so counts as symbol 264.
            ++counts.literal_length[257 + tables.length_code[symbol.length_or_byte]];
            ++counts.distance[tables.distance_code[symbol.distance]];
        }
    }
    // Every block ends with this symbol once, so it needs a code even when the block is empty.
    ++counts.literal_length[kEndOfBlock];
    return counts;
}

// Code lengths in bits, indexed by symbol; the codes themselves are derived from them when they
// are written.
struct Codes {
    std::vector<std::uint8_t> literal_length_lengths;
    std::vector<std::uint8_t> distance_lengths;
};

// Bytes 0..143 get 8 bits, 144..255 get 9, symbols 256..279 get 7 and 280..287 get 8. Symbols 286
// and 287 are never written but have to be in the table: without them the 9-bit codes would start
// at 396 instead of 400.
Codes fixed_codes()
{
    Codes codes{std::vector<std::uint8_t>(288, 8), std::vector<std::uint8_t>(32, 5)};
    std::fill(codes.literal_length_lengths.begin() + 144, codes.literal_length_lengths.begin() + 256, 9);
    std::fill(codes.literal_length_lengths.begin() + 256, codes.literal_length_lengths.begin() + 280, 7);
    return codes;
}

// The bits of the block's symbols and end, without its header.
std::uint64_t body_bits(const Frequencies& counts, const Codes& codes)
{
    std::uint64_t bits = 0;
    for (int symbol = 0; symbol < kLiteralLengthCodes; ++symbol) {
        // Only length codes have extra bits; the test also keeps the index from going below zero.
        const int extra = symbol > kEndOfBlock ? kLengthExtra[symbol - 257] : 0;
        bits += static_cast<std::uint64_t>(counts.literal_length[symbol])
            * (codes.literal_length_lengths[symbol] + extra);
    }
    for (int symbol = 0; symbol < kDistanceCodes; ++symbol)
        bits += static_cast<std::uint64_t>(counts.distance[symbol])
            * (codes.distance_lengths[symbol] + kDistanceExtra[symbol]);
    return bits;
}

// One code length symbol: 0..15 a length, 16 the last repeated 3..6 times,
// 17 zero 3..10 times, 18 zero 11..138 times, with `extra` its count's bits.
struct LengthSymbol {
    std::uint8_t symbol;
    std::uint8_t extra;
};

// Codes the lengths run by run. 150 zeros become 18 with extra 127 (138 zeros) and 18 with extra 1
// (12 zeros). Eight fives become a plain 5, then 16 with extra 3 (six more), then a plain 5.
std::vector<LengthSymbol> run_lengths(const std::vector<std::uint8_t>& lengths)
{
    std::vector<LengthSymbol> out;
    std::size_t at = 0;
    while (at < lengths.size()) {
        const std::uint8_t length = lengths[at];
        std::size_t run = 1;
        while (at + run < lengths.size() && lengths[at + run] == length)
            ++run;
        at += run;
        if (length == 0) {
            for (; run >= 11; run -= std::min<std::size_t>(run, 138))
                out.push_back({18, static_cast<std::uint8_t>(std::min<std::size_t>(run, 138) - 11)});
            if (run >= 3) {
                out.push_back({17, static_cast<std::uint8_t>(run - 3)});
                run = 0;
            }
        } else {
            // Symbol 16 repeats the length before it, so a new length has to be sent once in full
            // first.
            out.push_back({length, 0});
            --run;
            for (; run >= 3; run -= std::min<std::size_t>(run, 6))
                out.push_back({16, static_cast<std::uint8_t>(std::min<std::size_t>(run, 6) - 3)});
        }
        // One or two are left at most, too few for a repeat symbol.
        for (; run > 0; --run)
            out.push_back({length, 0});
    }
    return out;
}

// Extra bits of each code length symbol: only the repeats 16, 17 and 18 have them.
constexpr std::array<int, kCodeLengthCodes> kLengthSymbolExtra
    = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 7};

// A dynamic block's header: the counts, the code lengths' code, and the
// run-length coded lengths of both codes.
class DynamicHeader {
public:
    explicit DynamicHeader(const Codes& codes)
    {
        literal_lengths_ = static_cast<int>(codes.literal_length_lengths.size());
        // Trailing unused lengths are not sent, but at least 257 must be, which takes in the end
        // of block symbol.
        while (literal_lengths_ > 257 && codes.literal_length_lengths[literal_lengths_ - 1] == 0)
            --literal_lengths_;
        distance_lengths_ = static_cast<int>(codes.distance_lengths.size());
        // At least one distance length is sent, even when the block has no match.
        while (distance_lengths_ > 1 && codes.distance_lengths[distance_lengths_ - 1] == 0)
            --distance_lengths_;
        // Both lists are coded as one sequence, which lets a run cross from the first into the
        // second.
        std::vector<std::uint8_t> both(codes.literal_length_lengths.begin(),
                                       codes.literal_length_lengths.begin() + literal_lengths_);
        both.insert(both.end(), codes.distance_lengths.begin(),
                    codes.distance_lengths.begin() + distance_lengths_);
        symbols_ = run_lengths(both);
        std::array<std::uint32_t, kCodeLengthCodes> counts{};
        for (const LengthSymbol symbol : symbols_)
            ++counts[symbol.symbol];
        // These lengths are sent in 3 bits each, hence the limit of 7.
        lengths_ = huffman_lengths(counts, kLongestCodeLengthCode);
        codes_ = canonical_codes(lengths_);
        code_length_codes_ = kCodeLengthCodes;
        // The sending order puts the lengths least likely to occur last, so that they can be cut
        // off here; the format wants at least four.
        while (code_length_codes_ > 4 && lengths_[kCodeLengthOrder[code_length_codes_ - 1]] == 0)
            --code_length_codes_;
    }

    // Has to add up exactly what write() puts out, as the choice of block form rests on it. The 3
    // bits for BFINAL and BTYPE are left out, being the same in both forms.
    std::uint64_t bits() const
    {
        std::uint64_t bits = 5 + 5 + 4 + 3 * static_cast<std::uint64_t>(code_length_codes_);
        for (const LengthSymbol symbol : symbols_)
            bits += lengths_[symbol.symbol] + kLengthSymbolExtra[symbol.symbol];
        return bits;
    }

    void write(BitWriter& out) const
    {
        out.put(literal_lengths_ - 257, 5);  // HLIT
        out.put(distance_lengths_ - 1, 5);  // HDIST
        out.put(code_length_codes_ - 4, 4);  // HCLEN
        for (int i = 0; i < code_length_codes_; ++i)
            out.put(lengths_[kCodeLengthOrder[i]], 3);
        for (const LengthSymbol symbol : symbols_) {
            // put() sends the lowest bit first while deflate wants a Huffman code's highest bit
            // first, so the codes have to be stored with their bits already reversed.
            out.put(codes_[symbol.symbol], lengths_[symbol.symbol]);
            const int extra_bits = kLengthSymbolExtra[symbol.symbol];
            if (extra_bits > 0) out.put(symbol.extra, extra_bits);
        }
    }

private:
    int literal_lengths_ = 0;
    int distance_lengths_ = 0;
    int code_length_codes_ = 0;
    std::vector<LengthSymbol> symbols_;
    std::vector<std::uint8_t> lengths_;
    std::vector<std::uint16_t> codes_;
};

// A match goes out as length code, length extra bits, distance code, distance extra bits, the
// order a decoder reads them in. Length 14 at distance 30 is symbol 266 with extra 1 in 1 bit,
// then distance code 9 with extra 5 in 3 bits.
void write_symbols(BitWriter& out, std::span<const Symbol> symbols, const Codes& lengths)
{
    const CodeTables& tables = code_tables();
    const std::vector<std::uint16_t> literal_length = canonical_codes(lengths.literal_length_lengths);
    const std::vector<std::uint16_t> distance = canonical_codes(lengths.distance_lengths);
    for (const Symbol symbol : symbols) {
        if (symbol.distance == 0) {
            out.put(literal_length[symbol.length_or_byte],
                    lengths.literal_length_lengths[symbol.length_or_byte]);
            continue;
        }
        const int length_code = tables.length_code[symbol.length_or_byte];
        out.put(literal_length[257 + length_code], lengths.literal_length_lengths[257 + length_code]);
        out.put(symbol.length_or_byte - kLengthBase[length_code], kLengthExtra[length_code]);
        const int distance_code = tables.distance_code[symbol.distance];
        out.put(distance[distance_code], lengths.distance_lengths[distance_code]);
        out.put(symbol.distance - kDistanceBase[distance_code], kDistanceExtra[distance_code]);
    }
    out.put(literal_length[kEndOfBlock], lengths.literal_length_lengths[kEndOfBlock]);
}

void write_block(BitWriter& out, std::span<const Symbol> symbols, bool last)
{
    const Frequencies counts = count_symbols(symbols);
    const Codes dynamic{huffman_lengths(counts.literal_length, kLongestCode),
                        huffman_lengths(counts.distance, kLongestCode)};
    const DynamicHeader header(dynamic);
    const Codes fixed = fixed_codes();
    // Both sizes are worked out from the counts, so nothing is written before the choice; a tie
    // goes to the fixed codes, which need no header.
    const bool use_fixed = body_bits(counts, fixed) <= header.bits() + body_bits(counts, dynamic);
    out.put(last ? 1 : 0, 1);  // BFINAL
    out.put(use_fixed ? 1 : 2, 2);  // BTYPE
    if (use_fixed) {
        write_symbols(out, symbols, fixed);
        return;
    }
    header.write(out);
    write_symbols(out, symbols, dynamic);
}

void put_big_endian(std::vector<unsigned char>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
}

}  // namespace

std::vector<unsigned char> deflate(std::span<const unsigned char> data)
{
    const std::vector<Symbol> symbols = find_matches(data);
    std::vector<unsigned char> out;
    BitWriter bits(out);
    std::size_t from = 0;
    // The body runs once even for empty input, which still needs a final block holding just its
    // end symbol. 70000 symbols make blocks of 65536 and 4464; exactly 65536 make a single one,
    // already marked as last.
    do {
        const std::size_t count = std::min(kBlockSymbols, symbols.size() - from);
        write_block(bits, std::span(symbols).subspan(from, count), from + count == symbols.size());
        from += count;
    } while (from < symbols.size());
    bits.flush();
    return out;
}

// The checksum covers the uncompressed data and goes highest byte first, unlike the deflate bits.
// It starts on a byte boundary because deflate() has flushed.
std::vector<unsigned char> zlib_stream(std::span<const unsigned char> data)
{
    std::vector<unsigned char> out
        = {0x78, 0x9C};  // CMF: deflate, 32 KiB window; FLG: check bits, no dictionary
    const std::vector<unsigned char> compressed = deflate(data);
    out.insert(out.end(), compressed.begin(), compressed.end());
    put_big_endian(out, adler32(data));
    return out;
}

// `low` is 1 plus the sum of the bytes and `high` the sum of all values `low` takes, both modulo
// 65521, so each fits in 16 bits. Empty data gives 1; the single byte 97 gives 98 in both halves,
// 0x00620062.
std::uint32_t adler32(std::span<const unsigned char> data)
{
    constexpr std::uint32_t kModulus = 65521;
    // 5552 bytes is the most that cannot overflow 32 bits between reductions.
    constexpr std::size_t kRun = 5552;
    std::uint32_t low = 1;
    std::uint32_t high = 0;
    for (std::size_t from = 0; from < data.size(); from += kRun) {
        for (const unsigned char byte : data.subspan(from, std::min(kRun, data.size() - from))) {
            low += byte;
            high += low;
        }
        low %= kModulus;
        high %= kModulus;
    }
    return high << 16 | low;
}

}  // namespace zelva::picture

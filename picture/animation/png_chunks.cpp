/*
 * Provides the byte-level parts of a PNG: big-endian numbers, chunks closed by a CRC, and filtered
 * rows. For each row all five filters are tried on the raw bytes, each result is scored by its
 * signed sum, and the least one is kept behind its type byte. The CRC works through a table of 256
 * values, one step per byte.
 */
#include "picture/animation/internal/png_chunks.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace zelva::picture {
namespace {

// Each entry is what eight single-bit steps make of that byte, so that crc32 can take a whole byte
// at a time.
std::array<std::uint32_t, 256> crc_table()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t byte = 0; byte < 256; ++byte) {
        std::uint32_t value = byte;
        for (int bit = 0; bit < 8; ++bit)
            value = value & 1 ? 0xEDB88320u ^ (value >> 1) : value >> 1;
        table[byte] = value;
    }
    return table;
}

// The Paeth predictor: of left, above and upper left, the one nearest to
// left + above - upper left, in that order on a tie.
unsigned char paeth(int left, int above, int upper_left)
{
    // Worked in int, as the estimate can run from -255 to 510. With left 10, above 20 and upper
    // left 15 it is 15, the distances are 5, 5 and 0, and upper left is chosen.
    const int estimate = left + above - upper_left;
    const int to_left = std::abs(estimate - left);
    const int to_above = std::abs(estimate - above);
    const int to_upper_left = std::abs(estimate - upper_left);
    if (to_left <= to_above && to_left <= to_upper_left) return static_cast<unsigned char>(left);
    if (to_above <= to_upper_left) return static_cast<unsigned char>(above);
    return static_cast<unsigned char>(upper_left);
}

// `row` as filter `type` leaves it (the row before it `above`, zeros for
// the first), into `out`; each loop runs over the row once, as the choice
// tries all five on every row.
void filter_row(int type, const unsigned char* row, const unsigned char* above, std::size_t size,
                std::size_t pixel_size, unsigned char* out)
{
    // The first pixel of a row has no left neighbour, so its bytes count as 0. The distance is a
    // whole pixel, which compares red with red rather than with the byte next to it.
    const auto left = [&](std::size_t at) { return at >= pixel_size ? row[at - pixel_size] : 0; };
    const auto upper_left = [&](std::size_t at) { return at >= pixel_size ? above[at - pixel_size] : 0; };
    switch (type) {
    case 0: std::copy(row, row + size, out); break;
    case 1:
        for (std::size_t at = 0; at < size; ++at)
            out[at] = static_cast<unsigned char>(row[at] - left(at));
        break;
    case 2:
        for (std::size_t at = 0; at < size; ++at)
            out[at] = static_cast<unsigned char>(row[at] - above[at]);
        break;
    case 3:
        // The sum is an int and so keeps its ninth bit: 255 and 255 average to 255. The difference
        // then wraps modulo 256, which a decoder undoes by adding.
        for (std::size_t at = 0; at < size; ++at)
            out[at] = static_cast<unsigned char>(row[at] - (left(at) + above[at]) / 2);
        break;
    default:
        for (std::size_t at = 0; at < size; ++at)
            out[at] = static_cast<unsigned char>(row[at] - paeth(left(at), above[at], upper_left(at)));
        break;
    }
}

// The size of a filtered row: its bytes added up, each read as a signed number.
std::uint64_t signed_sum(const std::vector<unsigned char>& bytes)
{
    std::uint64_t sum = 0;
    for (const unsigned char byte : bytes)
        sum += byte < 128 ? byte : 256 - byte;
    return sum;
}

}  // namespace

std::uint32_t crc32(std::span<const unsigned char> bytes, std::uint32_t crc)
{
    static const std::array<std::uint32_t, 256> table = crc_table();
    // Inverting here undoes the inversion of the returned value, so a run can go on from an
    // earlier result; the default 0 becomes all ones, the standard start.
    crc = ~crc;
    for (const unsigned char byte : bytes)
        crc = table[(crc ^ byte) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

void put_u32(std::vector<unsigned char>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
}

void put_u16(std::vector<unsigned char>& out, std::uint16_t value)
{
    out.push_back(static_cast<unsigned char>(value >> 8));
    out.push_back(static_cast<unsigned char>(value));
}

// `data` must not point into `out`, whose storage may move as it grows.
void append_chunk(std::vector<unsigned char>& out, std::string_view type, std::span<const unsigned char> data)
{
    put_u32(out, static_cast<std::uint32_t>(data.size()));
    // The length counts the data alone and stays outside the CRC, which starts at the type.
    const std::size_t type_at = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    put_u32(out, crc32(std::span(out).subspan(type_at)));
}

std::vector<unsigned char> filtered_rows(std::span<const unsigned char> rows, std::size_t row_size,
                                         int pixel_size)
{
    // A row size of 0 gives no rows instead of a division by zero, and bytes after the last whole
    // row are ignored.
    const std::size_t row_count = row_size == 0 ? 0 : rows.size() / row_size;
    std::vector<unsigned char> out;
    out.reserve(row_count * (row_size + 1));
    const std::vector<unsigned char> zeros(row_size, 0);
    std::vector<unsigned char> best(row_size);
    std::vector<unsigned char> trial(row_size);
    for (std::size_t y = 0; y < row_count; ++y) {
        const unsigned char* row = rows.data() + y * row_size;
        // `above` is the unfiltered row before, as a decoder has already restored that row when it
        // reaches this one.
        const unsigned char* above = y == 0 ? zeros.data() : row - row_size;
        int best_type = 0;
        std::uint64_t best_sum = UINT64_MAX;
        for (int type = 0; type <= 4; ++type) {
            filter_row(type, row, above, row_size, static_cast<std::size_t>(pixel_size), trial.data());
            const std::uint64_t sum = signed_sum(trial);
            // Type 0 always beats the starting maximum, and on a tie the lower type stays.
            if (sum < best_sum) {
                best_sum = sum;
                best_type = type;
                // Swapping saves a copy; the old best left in `trial` is wholly overwritten by the
                // next filter.
                best.swap(trial);
            }
        }
        out.push_back(static_cast<unsigned char>(best_type));
        out.insert(out.end(), best.begin(), best.end());
    }
    return out;
}

}  // namespace zelva::picture

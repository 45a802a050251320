#include "picture/animation/internal/png_chunks.h"

#include <array>
#include <cstdlib>

namespace zelva::picture {
namespace {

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
    const int estimate = left + above - upper_left;
    const int to_left = std::abs(estimate - left);
    const int to_above = std::abs(estimate - above);
    const int to_upper_left = std::abs(estimate - upper_left);
    if (to_left <= to_above && to_left <= to_upper_left) return static_cast<unsigned char>(left);
    if (to_above <= to_upper_left) return static_cast<unsigned char>(above);
    return static_cast<unsigned char>(upper_left);
}

// The byte filter `type` leaves of `row` (the previous row `above`, zeros
// for the first).
unsigned char filtered(int type, const unsigned char* row, const unsigned char* above, std::size_t at,
                       int pixel_size)
{
    const int left = at >= static_cast<std::size_t>(pixel_size) ? row[at - pixel_size] : 0;
    const int up = above[at];
    const int upper_left = at >= static_cast<std::size_t>(pixel_size) ? above[at - pixel_size] : 0;
    switch (type) {
    case 1: return static_cast<unsigned char>(row[at] - left);
    case 2: return static_cast<unsigned char>(row[at] - up);
    case 3: return static_cast<unsigned char>(row[at] - (left + up) / 2);
    case 4: return static_cast<unsigned char>(row[at] - paeth(left, up, upper_left));
    default: return row[at];
    }
}

}  // namespace

std::uint32_t crc32(std::span<const unsigned char> bytes, std::uint32_t crc)
{
    static const std::array<std::uint32_t, 256> table = crc_table();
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

void append_chunk(std::vector<unsigned char>& out, std::string_view type, std::span<const unsigned char> data)
{
    put_u32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t type_at = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    put_u32(out, crc32(std::span(out).subspan(type_at)));
}

std::vector<unsigned char> filtered_rows(std::span<const unsigned char> rows, std::size_t row_size, int pixel_size)
{
    const std::size_t row_count = row_size == 0 ? 0 : rows.size() / row_size;
    std::vector<unsigned char> out;
    out.reserve(row_count * (row_size + 1));
    const std::vector<unsigned char> zeros(row_size, 0);
    for (std::size_t y = 0; y < row_count; ++y) {
        const unsigned char* row = rows.data() + y * row_size;
        const unsigned char* above = y == 0 ? zeros.data() : row - row_size;
        int best_type = 0;
        std::uint64_t best_sum = UINT64_MAX;
        for (int type = 0; type <= 4; ++type) {
            std::uint64_t sum = 0;
            for (std::size_t at = 0; at < row_size; ++at)
                sum += static_cast<std::uint64_t>(std::abs(static_cast<signed char>(filtered(type, row, above, at, pixel_size))));
            if (sum < best_sum) {
                best_sum = sum;
                best_type = type;
            }
        }
        out.push_back(static_cast<unsigned char>(best_type));
        for (std::size_t at = 0; at < row_size; ++at)
            out.push_back(filtered(best_type, row, above, at, pixel_size));
    }
    return out;
}

}  // namespace zelva::picture

#include "picture/svg/internal/decimal_text.h"

#include <cassert>
#include <cmath>
#include <cstdint>

namespace zelva::picture {
namespace {

constexpr int kSignificandBits = 53;

// A value of 0 or more in thousandths, rounded to nearest, a tie to even.
// Exact: the value is significand × 2^exponent with a 53-bit significand
// and, below 2^53, an exponent of 0 or less, and significand × 1000 stays
// below 2^63.
std::uint64_t thousandths(double value)
{
    // Zero has no significand to take apart.
    if (value == 0) return 0;
    int exponent = 0;
    const double fraction = std::frexp(value, &exponent);
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, kSignificandBits));
    const int shift = kSignificandBits - exponent;
    const std::uint64_t scaled = significand * 1000;
    if (shift == 0) return scaled;
    // Below half a thousandth: scaled < 2^63, which is at most the half.
    if (shift > 63) return 0;
    const std::uint64_t whole = scaled >> shift;
    const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    return whole + ((rest > half || (rest == half && (whole & 1) != 0)) ? 1 : 0);
}

}  // namespace

std::string decimal_text(double value)
{
    assert(std::fabs(value) < 0x1p53);
    const std::uint64_t total = thousandths(std::fabs(value));
    std::string text = value < 0 && total != 0 ? "-" : "";
    text += std::to_string(total / 1000);
    auto places = static_cast<unsigned>(total % 1000);
    if (places == 0) return text;
    text += '.';
    for (unsigned unit = 100; places != 0; unit /= 10) {
        text += static_cast<char>('0' + places / unit);
        places %= unit;
    }
    return text;
}

}  // namespace zelva::picture

#pragma once
// Test output names an extended value by its sign, significand and exponent.

#include "exact/extended.h"

#include <ostream>

namespace zelva::exact {

inline void PrintTo(const Extended& value, std::ostream* os)
{
    *os << (value.negative ? "-" : "+") << "0x" << std::hex << value.significand << std::dec << " * 2^"
        << value.exponent;
}

}  // namespace zelva::exact

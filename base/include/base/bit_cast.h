#pragma once
// A value's bits read as another type of the same size: std::bit_cast where
// the C++ library has it, else the compiler's builtin behind it (the browser
// build's library, emscripten 3.1.6's, predates std::bit_cast).

#include <bit>
#include <type_traits>

namespace zelva {

template <class To, class From>
requires(sizeof(To) == sizeof(From)
         && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>) constexpr To
    bit_cast(const From& from) noexcept
{
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

}  // namespace zelva

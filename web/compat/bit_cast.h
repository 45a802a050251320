#pragma once
// std::bit_cast for the browser build. The C++ library of Debian 12's
// emscripten (3.1.6) predates it, though its compiler has the builtin that
// implements it; the build includes this header first in every source, and
// where the library has its own, this adds nothing.

#include <bit>
#include <type_traits>

#if !defined(__cpp_lib_bit_cast)
namespace std {

template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept
{
    return __builtin_bit_cast(To, from);
}

}  // namespace std
#endif

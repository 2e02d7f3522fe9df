// Fills in what the C++ library of the web toolchain lacks: its libc++ 13
// has no std::bit_cast, which the program uses for its float bit tests.
// Included ahead of every source of the web build.
#pragma once
#include <bit>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From), "bit_cast needs types of one size");
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

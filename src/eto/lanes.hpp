#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <concepts>
#include <cstddef>

namespace solvek {

/// A few numbers that go through an equation side by side. Each operation is the one a lone
/// number goes through, applied to each lane in turn, so every lane ends with the bits the
/// lone number would: the equations are written once, for a day or for a run of grid cells.
/// Side by side, the processor overlaps the lanes' long chains of divisions and exponentials,
/// which one number at a time leaves it waiting on.
template <typename T, std::size_t N>
struct Lanes {
  std::array<T, N> lane{};

  Lanes() = default;
  // A constant of the equation takes part in every lane.
  Lanes(T value) { lane.fill(value); }  // NOLINT(google-explicit-constructor)

  T& operator[](std::size_t i) { return lane[i]; }
  T operator[](std::size_t i) const { return lane[i]; }
};

/// The lanes' answers to a comparison.
template <std::size_t N>
using LaneMask = std::array<bool, N>;

namespace lanes_detail {

template <typename T, std::size_t N, typename Operation>
Lanes<T, N> each(const Lanes<T, N>& a, const Lanes<T, N>& b, Operation operation) {
  Lanes<T, N> result;
  for (std::size_t i = 0; i < N; ++i)
    result[i] = operation(a[i], b[i]);
  return result;
}

template <typename T, std::size_t N, typename Operation>
Lanes<T, N> each(const Lanes<T, N>& a, Operation operation) {
  Lanes<T, N> result;
  for (std::size_t i = 0; i < N; ++i)
    result[i] = operation(a[i]);
  return result;
}

}  // namespace lanes_detail

// A constant must be of the lanes' own type: a double beside single lanes would be rounded
// here where a lone single would be widened, and the lanes would part from it.
#define SOLVEK_LANE_OPERATOR(op)                                        \
  template <typename T, std::size_t N>                                  \
  Lanes<T, N> operator op(const Lanes<T, N>& a, const Lanes<T, N>& b) { \
    return lanes_detail::each(a, b, [](T x, T y) { return x op y; });   \
  }                                                                     \
  template <typename T, std::size_t N, std::same_as<T> U>               \
  Lanes<T, N> operator op(const Lanes<T, N>& a, U b) {                  \
    return a op Lanes<T, N>(b);                                         \
  }                                                                     \
  template <typename T, std::size_t N, std::same_as<T> U>               \
  Lanes<T, N> operator op(U a, const Lanes<T, N>& b) {                  \
    return Lanes<T, N>(a) op b;                                         \
  }

SOLVEK_LANE_OPERATOR(+)
SOLVEK_LANE_OPERATOR(-)
SOLVEK_LANE_OPERATOR(*)
SOLVEK_LANE_OPERATOR(/)

#undef SOLVEK_LANE_OPERATOR

template <typename T, std::size_t N>
Lanes<T, N> operator-(const Lanes<T, N>& a) {
  return lanes_detail::each(a, [](T x) { return -x; });
}

template <typename T, std::size_t N, std::same_as<T> U>
LaneMask<N> operator>(const Lanes<T, N>& a, U b) {
  LaneMask<N> result{};
  for (std::size_t i = 0; i < N; ++i)
    result[i] = a[i] > b;
  return result;
}

template <typename T, std::size_t N>
Lanes<T, N> exp(const Lanes<T, N>& a) {
  return lanes_detail::each(a, [](T x) { return std::exp(x); });
}

template <typename T, std::size_t N>
Lanes<T, N> sqrt(const Lanes<T, N>& a) {
  return lanes_detail::each(a, [](T x) { return std::sqrt(x); });
}

template <typename T, std::size_t N, std::same_as<T> U>
Lanes<T, N> pow(const Lanes<T, N>& a, U power) {
  return lanes_detail::each(a, [power](T x) { return std::pow(x, power); });
}

/// std::min of each lane with a constant: the first unless the second is less.
template <typename T, std::size_t N, std::same_as<T> U>
Lanes<T, N> smaller(const Lanes<T, N>& a, U b) {
  return lanes_detail::each(a, [b](T x) { return std::min(x, b); });
}

template <typename T>
T smaller(T a, T b) {
  return std::min(a, b);
}

/// Each lane's `a` where the mask holds, else its `b`.
template <typename T, std::size_t N>
Lanes<T, N> select(const LaneMask<N>& mask, const Lanes<T, N>& a, const Lanes<T, N>& b) {
  Lanes<T, N> result;
  for (std::size_t i = 0; i < N; ++i)
    result[i] = mask[i] ? a[i] : b[i];
  return result;
}

template <typename T>
T select(bool condition, T a, T b) {
  return condition ? a : b;
}

/// Single lanes widened to double, or double lanes that hold singles narrowed back, as a lone
/// number's conversion does.
template <typename To, typename From, std::size_t N>
Lanes<To, N> converted(const Lanes<From, N>& a) {
  Lanes<To, N> result;
  for (std::size_t i = 0; i < N; ++i)
    result[i] = static_cast<To>(a[i]);
  return result;
}

template <typename To, typename From>
To converted(From a) {
  return static_cast<To>(a);
}

}  // namespace solvek

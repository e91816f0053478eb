#pragma once

namespace solvek {

/// The PC colour numbers the program names; the settings file and the
/// console take colours by these numbers.
inline constexpr int kBlack = 0;
inline constexpr int kBlue = 1;
inline constexpr int kLightGrey = 7;
inline constexpr int kWhite = 15;

}  // namespace solvek

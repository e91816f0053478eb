#pragma once

#include <string>

namespace solvek {

/// A key as one number: the character code of an ordinary key, 256 plus the
/// PC scan code of an extended key.
using KeyCode = int;

inline constexpr KeyCode kBackspace = 8;
inline constexpr KeyCode kEnter = 13;
inline constexpr KeyCode kEsc = 27;
inline constexpr KeyCode kF1 = 315;
inline constexpr KeyCode kF2 = 316;
inline constexpr KeyCode kF3 = 317;
inline constexpr KeyCode kF4 = 318;
inline constexpr KeyCode kF5 = 319;
inline constexpr KeyCode kF6 = 320;
inline constexpr KeyCode kF7 = 321;
inline constexpr KeyCode kF8 = 322;
inline constexpr KeyCode kF9 = 323;
inline constexpr KeyCode kF10 = 324;
inline constexpr KeyCode kHome = 327;
inline constexpr KeyCode kUp = 328;
inline constexpr KeyCode kPageUp = 329;
inline constexpr KeyCode kLeft = 331;
inline constexpr KeyCode kRight = 333;
inline constexpr KeyCode kEnd = 335;
inline constexpr KeyCode kDown = 336;
inline constexpr KeyCode kPageDown = 337;
inline constexpr KeyCode kInsert = 338;
inline constexpr KeyCode kDel = 339;

inline constexpr int kExtendedKeyOffset = 256;

/// A key as the keyboard delivers it: one character for an ordinary key, or a
/// character 0 followed by the scan code for an extended key.
struct Key {
  std::string text;

  static Key ordinary(unsigned char character) {
    return Key{std::string(1, static_cast<char>(character))};
  }
  static Key extended(KeyCode code) {
    return Key{std::string{'\0', static_cast<char>(code - kExtendedKeyOffset)}};
  }
  /// The key for a code: extended above 256, ordinary otherwise.
  static Key fromCode(KeyCode code) {
    return code > kExtendedKeyOffset ? extended(code) : ordinary(static_cast<unsigned char>(code));
  }

  bool isExtended() const { return text.size() == 2; }
  KeyCode code() const {
    if (text.empty()) return 0;
    const auto last = static_cast<unsigned char>(text.back());
    return last + (isExtended() ? kExtendedKeyOffset : 0);
  }
};

}  // namespace solvek

#pragma once

#include <string>

namespace solvek {

class Clock {
 public:
  virtual ~Clock() = default;
  /// Today as "MM-DD-YYYY".
  virtual std::string today() = 0;
};

}  // namespace solvek

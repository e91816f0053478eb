#pragma once

#include <string>

#include "platform/clock.hpp"

namespace solvek {

/// The host's local date.
class SystemClock : public Clock {
 public:
  std::string today() override;
};

}  // namespace solvek
